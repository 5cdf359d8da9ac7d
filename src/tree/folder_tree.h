// The tree of places on the left of every browser window: the roots "Computer" and
// "Network", filled lazily one level at a time by the listing workers when a node is
// first expanded. Selecting a node shows its place in the window's file browser; the
// browser never moves the tree.
#pragma once

#include <QTreeWidget>
#include <map>
#include <memory>
#include <string>

#include "model/location.h"
#include "platform/ui/window_messages.h"

class CFileBrowser;
class QMenu;

// The datum each tree item carries (Qt::UserRole): a place kind for real nodes, or one of
// the two placeholder states. A node whose first child is an unrequested placeholder has
// not been listed; one whose first child is a requested placeholder has a listing out.
inline constexpr int kUnrequestedPlaceholder = 0;
inline constexpr int kRequestedPlaceholder = 1;

// The place of a node, kept with it from the listing that made it: a drive gives C:\, a
// folder C:\dir\sub\, a share \\server\share\, a server \\server\, and either root
// an empty path.
std::u16string NodePath(const QTreeWidgetItem* node);
int NodeDatum(const QTreeWidgetItem* node);

class CFolderTree : public QTreeWidget, public MessageTarget {
    Q_OBJECT

public:
    explicit CFolderTree(QWidget* parent = nullptr);
    ~CFolderTree() override;

    QTreeWidgetItem* ComputerRoot() const { return topLevelItem(0); }
    QTreeWidgetItem* NetworkRoot() const { return topLevelItem(1); }

    // With auto-expand a single click selects and expands a node and collapses the one
    // left, and the row under the mouse is highlighted.
    void SetAutoExpand(bool on);
    bool AutoExpand() const { return autoExpand; }

    // Forgets a node's children, so that its next expansion lists the place afresh.
    void Refresh(QTreeWidgetItem* node);

    // The context menu of a node: Refresh for every node, the clipboard, Delete and
    // Properties as they fit drives, shares and folders, "Paste" only while the
    // clipboard holds something. Null for a "Loading..." row.
    std::unique_ptr<QMenu> NodeMenu(QTreeWidgetItem* node);

    // Listing results (WM_LISTING_RESULT from a worker, wParam the request, lParam the FileList).
    // The tree copies what it needs and answers 0: the list stays the worker's.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The file browser of the same window; set by the frame once both panes exist.
    CFileBrowser* fileBrowser = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* AddRoot(const QString& text, int kind, int iconIndex);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, std::u16string_view name, const Location& place, int iconIndex,
                             bool hidden);
    void OnExpanding(QTreeWidgetItem* node);
    void OnSelectionChanged();
    void StartListing(QTreeWidgetItem* node, WPARAM request);
    void ForgetRequestsUnder(const QTreeWidgetItem* node);
    // Where the node's text is drawn, past its branch and icon, in viewport coordinates.
    QRect TextRect(const QTreeWidgetItem* node) const;

public:
    // Carries out a command of the node's menu on the node.
    void RunNodeCommand(QTreeWidgetItem* node, UINT command);

private:
    HWND window = nullptr;
    bool autoExpand = false;
    // The node selected before the current one, which auto-expand collapses.
    QTreeWidgetItem* lastSelected = nullptr;
    // Listings out: request number -> the placeholder that asked for it. A result whose
    // request is no longer here (its node was refreshed or is gone) is dropped, so a
    // node refreshed while its first listing was out never gets its children twice.
    std::map<WPARAM, QTreeWidgetItem*> pendingRequests;
    WPARAM nextRequest = 1;
};
