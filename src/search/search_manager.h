// A search results window: one search, its hits in the list below a toolbar, and at the
// toolbar's right end the status text and a busy bar while the search runs.
//
// A window opened from a browser window's search box takes that window's place and size
// and hides it; Back brings the browser window back where the search window is, and
// closing the search window closes the browser window too. A window opened from the
// "Search" dialog has no owner and stands on its own.
#pragma once

#include <string>

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include "model/path_list_ref.h"
#include "platform/base/win_types.h"
#include "platform/ui/window_count.h"
#include "state/view_mode.h"

class CFileManager;
class CSearchBrowser;
class QAction;
class QLabel;
class QProgressBar;
class QShortcut;
class QToolBar;

class CSearchManager : public QMainWindow {
    Q_OBJECT

public:
    // The search of `lookIn` starts at once.
    CSearchManager(PathListRef lookIn, std::u16string searchText, bool searchContents, CFileManager* owner);
    ~CSearchManager() override;

    // Runs a command of this window's toolbar or keys: the frame's own first, then the
    // list's item commands. False when neither handles it.
    bool RouteCommand(int id);
    // Back: the owner returns in this window's place, and this window goes, at once
    // when the search has finished, else once the worker has stopped.
    void Back();
    // Removes the window for good, once control is back in the event loop.
    void DestroyFrame();

    QToolBar* toolBar = nullptr;
    QList<QShortcut*> accelerators;
    QLabel* statusText = nullptr;
    QProgressBar* progressBar = nullptr;
    CSearchBrowser* listView = nullptr;
    ViewMode listViewMode = ViewMode::Details;
    PathListRef lookIn;
    std::u16string searchText;
    bool searchContents;
    // The browser window whose place this window took; null when opened from the dialog.
    QPointer<CFileManager> ownerWindow;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    void LayOutStatus();
    void OnSearchFinished();
    void SetViewMode(ViewMode mode);
    void OpenAdvancedSearch();
    void UpdateCommandStates();
    QAction* ToolBarAction(UINT id) const;

    OpenWindowCount windowCount;
};

// Opens a results window for the query. With an owner the window takes the owner's place
// and hides it.
CSearchManager* OpenSearchWindow(PathListRef lookIn, const std::u16string& searchText, bool searchContents,
                                 CFileManager* owner);

// The status text of a finished search with `count` hits.
std::u16string SearchFinishedText(int count);
