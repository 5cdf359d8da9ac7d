#include "folder_tree.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <vector>

#include "browser/file_browser.h"
#include "listing/listing_workers.h"
#include "model/file_list.h"
#include "model/place_paths.h"
#include "platform/base/name_compare.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/shown_names.h"
#include "platform/shell/shell_info.h"
#include "platform/shell/system_image_list.h"
#include "platform/ui/app_messages.h"
#include "platform/ui/owned_hand_over.h"
#include "platform/ui/translated_text.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "resources/strings/window_texts.h"
#include "state/app_state.h"
#include "views/clipboard.h"
#include "views/confirm_delete.h"
#include "views/file_drop.h"
#include "views/item_services.h"

namespace {

constexpr int kDatumRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

QIcon NodeIcon(int iconIndex, bool dimmed)
{
    const QIcon icon = SystemImageIcon(iconIndex);
    if (!dimmed || icon.isNull())
        return icon;
    // Hidden folders look like items on their way out: the icon at half strength.
    QPixmap faded(icon.pixmap(16, 16).size());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.5);
    painter.drawPixmap(0, 0, icon.pixmap(16, 16));
    painter.end();
    return QIcon(faded);
}

void AddPlaceholder(QTreeWidgetItem* node)
{
    auto* placeholder = new QTreeWidgetItem(node, QStringList(WindowText(kLoadingText)));
    placeholder->setData(0, kDatumRole, kUnrequestedPlaceholder);
}

bool IsAncestorOf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* node = item; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

// No separator at either end and never two in a row.
void TidySeparators(QMenu* menu)
{
    QAction* previous = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && (!previous || previous->isSeparator()))
            menu->removeAction(action);
        else
            previous = action;
    }
    if (previous && previous->isSeparator())
        menu->removeAction(previous);
}

} // namespace

int NodeDatum(const QTreeWidgetItem* node)
{
    return node->data(0, kDatumRole).toInt();
}

std::u16string NodePath(const QTreeWidgetItem* node)
{
    return node->data(0, kPathRole).toString().toStdU16String();
}

CFolderTree::CFolderTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("folderTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    setAnimated(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    window = RegisterWindow(this);

    // Both roots wear the icon of a server name, as \\a is typed.
    SHFILEINFOW info;
    SHGetFileInfoW(u"\\\\a", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES);
    AddRoot(WindowText(kComputerText), Computer, info.iIcon);
    AddRoot(WindowText(kNetworkText), Network, info.iIcon);

    // Files from other programs go into the folder, drive or share of the node they
    // are dropped on.
    FileDropTarget::Attach(this, [this](const QPoint& point) {
        const QTreeWidgetItem* node = itemAt(point);
        return node && NodeDatum(node) == Folder ? NodePath(node) : std::u16string();
    });

    connect(this, &QTreeWidget::itemExpanded, this, &CFolderTree::OnExpanding);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CFolderTree::OnSelectionChanged);
}

CFolderTree::~CFolderTree()
{
    UnregisterWindow(window);
}

QTreeWidgetItem* CFolderTree::AddRoot(const QString& text, int kind, int iconIndex)
{
    auto* root = new QTreeWidgetItem(this, QStringList(text));
    root->setData(0, kDatumRole, kind);
    root->setData(0, kPathRole, QString());
    root->setIcon(0, NodeIcon(iconIndex, false));
    AddPlaceholder(root);
    return root;
}

QTreeWidgetItem* CFolderTree::AddNode(QTreeWidgetItem* parent, std::u16string_view name, const Location& place,
                                      int iconIndex, bool hidden)
{
    auto* node = new QTreeWidgetItem(parent, QStringList(QString::fromStdU16String(ShownName(name))));
    node->setData(0, kDatumRole, place.kind);
    node->setData(0, kPathRole, QString::fromStdU16String(place.path));
    node->setIcon(0, NodeIcon(iconIndex, hidden));
    if (hidden)
        node->setForeground(0, palette().brush(QPalette::Disabled, QPalette::Text));
    AddPlaceholder(node);
    return node;
}

void CFolderTree::SetAutoExpand(bool on)
{
    autoExpand = on;
    // The row under the mouse lights up only in this style.
    setMouseTracking(on);
    viewport()->setAttribute(Qt::WA_Hover, on);
}

void CFolderTree::OnExpanding(QTreeWidgetItem* node)
{
    QTreeWidgetItem* first = node->child(0);
    // A node is listed once per life: only an unrequested placeholder starts a listing.
    if (!first || NodeDatum(first) != kUnrequestedPlaceholder)
        return;
    first->setData(0, kDatumRole, kRequestedPlaceholder);
    const WPARAM request = nextRequest++;
    pendingRequests[request] = first;
    StartListing(node, request);
}

void CFolderTree::StartListing(QTreeWidgetItem* node, WPARAM request)
{
    auto toTree = SendOwnedTo<FileList>(window, WM_LISTING_RESULT, request);
    switch (NodeDatum(node)) {
    case Computer:
        StartDriveListing(toTree);
        break;
    case Network:
        StartServerListing(toTree);
        break;
    case Server:
        StartShareListing(NodePath(node), toTree);
        break;
    case Folder:
        StartSubfolderListing(NodePath(node), toTree);
        break;
    default:
        break;
    }
}

LRESULT CFolderTree::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LISTING_RESULT)
        return 0;
    const auto pending = pendingRequests.find(wParam);
    if (pending == pendingRequests.end())
        return 0;
    QTreeWidgetItem* placeholder = pending->second;
    pendingRequests.erase(pending);
    QTreeWidgetItem* node = placeholder->parent();
    delete placeholder;

    // The children stand in name order whatever order the listing came in. A failed
    // listing simply leaves the node without children; the browser reports the error
    // when the place is opened there.
    const auto& list = *ParamPointer<const FileList>(lParam);
    std::vector<const FileDetail*> records;
    records.reserve(static_cast<std::size_t>(list.GetSize()));
    for (const FileDetail& record : list)
        records.push_back(&record);
    std::stable_sort(records.begin(), records.end(),
                     [](const FileDetail* a, const FileDetail* b) { return CompareNamesFolded(a->name, b->name) < 0; });
    const int kind = NodeDatum(node);
    const std::u16string path = NodePath(node);
    for (const FileDetail* record : records)
        AddNode(node, record->name, ItemPlace(kind, path, *record), record->iconIndex,
                (record->attributes & FILE_ATTRIBUTE_HIDDEN) != 0);
    // The list stays the worker's.
    return 0;
}

void CFolderTree::ForgetRequestsUnder(const QTreeWidgetItem* node)
{
    std::erase_if(pendingRequests, [node](const auto& entry) { return IsAncestorOf(node, entry.second); });
}

void CFolderTree::Refresh(QTreeWidgetItem* node)
{
    collapseItem(node);
    ForgetRequestsUnder(node);
    if (lastSelected && lastSelected != node && IsAncestorOf(node, lastSelected))
        lastSelected = nullptr;
    qDeleteAll(node->takeChildren());
    AddPlaceholder(node);
}

void CFolderTree::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* node = selected.isEmpty() ? nullptr : selected.first();
    // A "Loading..." row is no place.
    if (!node || NodeDatum(node) < Computer)
        return;
    QTreeWidgetItem* left = lastSelected;
    lastSelected = node;
    if (autoExpand) {
        // One branch open at a time: the one left closes unless it holds the new one.
        if (left && !IsAncestorOf(left, node))
            collapseItem(left);
        expandItem(node);
    }
    if (fileBrowser)
        fileBrowser->Navigate(NodePath(node), NodeDatum(node), false);
}

void CFolderTree::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The next window and the next start take the pane width the user left.
    appState.treeWidth = width();
}

std::unique_ptr<QMenu> CFolderTree::NodeMenu(QTreeWidgetItem* node)
{
    int menuId;
    switch (NodeDatum(node)) {
    case Computer:
    case Network:
    case Server:
        menuId = IDR_TREE_ROOT_MENU;
        break;
    case Folder: {
        const int parentKind = NodeDatum(node->parent());
        menuId = parentKind == Computer ? IDR_TREE_DRIVE_MENU
                 : parentKind == Server ? IDR_TREE_SHARE_MENU
                                        : IDR_TREE_FOLDER_MENU;
        break;
    }
    default:
        return nullptr;
    }
    std::unique_ptr<QMenu> menu(LoadPopupMenu(menuId, 0, nullptr));
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Paste only when the clipboard holds something to paste.
        if (action->data().toUInt() == ID_PASTE && !ClipboardHoldsList())
            menu->removeAction(action);
    }
    TidySeparators(menu.get());
    return menu;
}

void CFolderTree::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* node;
    QPoint at;
    if (event->reason() == QContextMenuEvent::Mouse) {
        // The node under the pointer, not the selected one; it is not selected first.
        node = itemAt(event->pos());
        at = event->globalPos();
    } else {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        node = selected.isEmpty() ? nullptr : selected.first();
        // Under the node's text, as a menu that belongs to the name.
        if (node)
            at = viewport()->mapToGlobal(TextRect(node).bottomLeft());
    }
    if (!node)
        return;
    std::unique_ptr<QMenu> menu = NodeMenu(node);
    if (!menu)
        return;
    if (QAction* chosen = menu->exec(at))
        RunNodeCommand(node, chosen->data().toUInt());
}

QRect CFolderTree::TextRect(const QTreeWidgetItem* node) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(node);
    option.text = node->text(0);
    option.icon = node->icon(0);
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (!option.icon.isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    return style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
}

void CFolderTree::mousePressEvent(QMouseEvent* event)
{
    // A right click only asks for the node's menu: selecting the node would show its
    // place in the browser.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CFolderTree::RunNodeCommand(QTreeWidgetItem* node, UINT command)
{
    // The node's place, taken before any question: a refresh while it is open may
    // delete the node itself.
    const std::u16string place = NodePath(node);
    const std::u16string item(WithoutTrailingBackslashes(place));
    switch (command) {
    case ID_REFRESH:
        Refresh(node);
        break;
    case ID_CUT:
    case ID_COPY:
        FillClipboard(PathListRef::Of(item), command == ID_CUT);
        break;
    case ID_PASTE:
        PasteClipboardInto(this, place);
        break;
    case ID_DELETE:
        ConfirmAndDeleteFolder(this, item);
        break;
    case ID_PROPERTIES:
        if (NodeDatum(node->parent()) == Computer)
            ShowDriveProperties(this, place);
        else
            ShowItemProperties(this, PathListRef::Of(item));
        break;
    default:
        break;
    }
}
