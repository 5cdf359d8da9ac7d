#include "file_manager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "address_bar.h"
#include "after_first_paint.h"
#include "bookmarks_menu.h"
#include "browser/file_browser.h"
#include "frame_services.h"
#include "model/path_list_ref.h"
#include "my_edit.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/shown_names.h"
#include "platform/ui/help_topic.h"
#include "platform/ui/translated_text.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "resources/strings/window_texts.h"
#include "saved_window_size.h"
#include "search_folders.h"
#include "state/app_state.h"
#include "tree/folder_tree.h"
#include "typed_place.h"
#include "views/shared_font.h"

namespace {

constexpr int kSearchBoxWidth = 150;
constexpr int kSearchBoxRightGap = 10;
constexpr int kBrowserHelpTopic = 1;
// How long a new window waits for the window manager to report its frame.
constexpr int kFrameReportWait = 2000;

// Back, Forward, Up | View Icons, View Details | New Window, Advanced Search |
// Preferences | Help. A zero command is a separator.
constexpr ToolBarButton kToolBarButtons[] = {
    {ID_GO_BACK, 0}, {ID_GO_FORWARD, 1}, {ID_GO_UP, 2},           {0, -1}, {ID_VIEW_ICONS, 3},  {ID_VIEW_DETAILS, 4},
    {0, -1},         {ID_NEW_WINDOW, 5}, {ID_ADVANCED_SEARCH, 6}, {0, -1}, {ID_PREFERENCES, 7}, {0, -1},
    {ID_HELP, 8},
};

QString ToolTip(UINT id)
{
    return QString::fromStdU16String(ToolTipText(id));
}

} // namespace

CFileManager* CFileManager::OpenNewWindow()
{
    auto* frame = new CFileManager;
    frame->pendingOuterSize = ApplySavedWindowSize(frame);
    frame->show();
    frame->FitOuterSize();
    // The clear button shows only once there is text, and looking up its icon in the
    // desktop's theme is one of the slowest steps of a new window.
    AfterFirstPaint(frame->windowHandle(), [frame] { frame->searchBox->setClearButtonEnabled(true); });
    // A window manager that never reports its frame leaves the size as it is.
    QTimer::singleShot(kFrameReportWait, frame, [frame] { frame->pendingOuterSize = QSize(); });
    return frame;
}

void CFileManager::FitOuterSize()
{
    // The recorded size is the outer one. Once the window manager has framed the window
    // (often only after it is shown), its frame comes off the inside, so that the window
    // does not grow from one start to the next.
    const QSize frameExtra = frameGeometry().size() - size();
    if (!pendingOuterSize.isValid() || frameExtra.isNull())
        return;
    const QSize inner = pendingOuterSize - frameExtra;
    pendingOuterSize = QSize();
    resize(inner);
}

CFileManager::CFileManager()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::NoContextMenu);
    SetHelpTopic(this, kBrowserHelpTopic);
    frameViewMode = appState.viewMode;
    BuildToolBar();
    BuildPanes();
    InstallAccelerators(IDR_BROWSER_ACCELERATORS, fileBrowser, [this](UINT id) { RouteCommand(static_cast<int>(id)); });
    UpdateCommandStates();
    // The list has the keyboard when the window first becomes active, whenever that is.
    FocusBrowser();
}

CFileManager::~CFileManager()
{
    // The browser goes with the widget tree, after this window has stopped being one.
    fileBrowser->frame = nullptr;
}

void CFileManager::BuildToolBar()
{
    mainToolBar = BuildCommandToolBar(this, QStringLiteral("mainToolBar"), IDB_MAIN_TOOLBAR, kToolBarButtons,
                                      [this](UINT id) { RouteCommand(static_cast<int>(id)); });
    ToolBarAction(frameViewMode == ViewMode::Details ? ID_VIEW_DETAILS : ID_VIEW_ICONS)->setChecked(true);

    auto* spacer = new QWidget(mainToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mainToolBar->addWidget(spacer);
    searchBox = new CMyEdit(mainToolBar);
    connect(searchBox, &CMyEdit::EnterPressed, this, &CFileManager::StartSearch, Qt::QueuedConnection);
    connect(searchBox, &CMyEdit::EscapedOrLeft, this, &CFileManager::LeaveSearchBox, Qt::QueuedConnection);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setFixedWidth(kSearchBoxWidth);
    searchBox->setFont(SharedFont());
    searchBox->setPlaceholderText(WindowText(kSearchBoxCue));
    searchBox->setToolTip(ToolTip(IDC_SEARCH_BOX));
    searchBoxAction = mainToolBar->addWidget(searchBox);
    // Hidden until the first place shows: the search needs to know where it is.
    searchBoxAction->setVisible(false);
    auto* gap = new QWidget(mainToolBar);
    gap->setFixedWidth(kSearchBoxRightGap);
    mainToolBar->addWidget(gap);
}

void CFileManager::BuildPanes()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(4);

    crumbBar = new CAddressBar(central);
    crumbBar->hide();
    connect(crumbBar, &CAddressBar::levelClicked, this, [this](int index) {
        const Location place = CrumbPlace(crumbBar->Levels(), index);
        fileBrowser->Navigate(place.path, place.kind, false);
    });
    connect(crumbBar, &CAddressBar::emptyAreaClicked, this, &CFileManager::ShowAddressEdit);
    connect(crumbBar->BookmarksMenu(), &QMenu::aboutToShow, this, &CFileManager::FillBookmarksMenu);
    connect(crumbBar->BookmarksMenu(), &QMenu::triggered, this, [this](QAction* action) {
        if (action->data().isValid())
            RouteCommand(action->data().toInt());
    });
    addressEdit = new CMyEdit(crumbBar);
    connect(addressEdit, &CMyEdit::EnterPressed, this, &CFileManager::OpenAddressEditPlace, Qt::QueuedConnection);
    connect(addressEdit, &CMyEdit::EscapedOrLeft, this, &CFileManager::LeaveAddressEdit, Qt::QueuedConnection);
    addressEdit->setObjectName(QStringLiteral("addressEdit"));
    addressEdit->setFrame(false);
    addressEdit->setFont(SharedFont());
    addressEdit->hide();
    crumbBar->SetCover(addressEdit);
    column->addWidget(crumbBar);

    splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setChildrenCollapsible(false);
    folderTree = new CFolderTree(splitter);
    fileBrowser = new CFileBrowser(this, splitter);
    folderTree->fileBrowser = fileBrowser;
    folderTree->SetAutoExpand(appState.autoExpandTree);
    fileBrowser->SetViewMode(frameViewMode);
    splitter->addWidget(folderTree);
    splitter->addWidget(fileBrowser);
    splitter->setStretchFactor(1, 1);
    const int treeWidth = SaneSavedLength(appState.treeWidth);
    splitter->setSizes({treeWidth, std::max(SaneSavedLength(appState.windowWidth) - treeWidth, 1)});
    column->addWidget(splitter, 1);

    setCentralWidget(central);
    setFocusProxy(fileBrowser);
}

QAction* CFileManager::ToolBarAction(int id) const
{
    return FindToolBarCommand(mainToolBar, static_cast<UINT>(id));
}

bool CFileManager::RouteCommand(int id)
{
    if (fileBrowser->OnCommand(id))
        return true;
    if (OnFrameCommand(id))
        return true;
    if (id == static_cast<int>(ID_HELP) && frameServices().showHelp) {
        frameServices().showHelp(this, kBrowserHelpTopic);
        return true;
    }
    return false;
}

bool CFileManager::OnFrameCommand(int id)
{
    switch (id) {
    case ID_GO_BACK:
        fileBrowser->GoBack();
        return true;
    case ID_GO_FORWARD:
        fileBrowser->GoForward();
        return true;
    case ID_GO_UP:
        fileBrowser->GoUp();
        return true;
    case ID_BOOKMARKS_MENU:
        ShowBookmarksMenu();
        return true;
    case ID_VIEW_ICONS:
        SetViewMode(ViewMode::Icons);
        return true;
    case ID_VIEW_DETAILS:
        SetViewMode(ViewMode::Details);
        return true;
    case ID_NEW_WINDOW:
        OpenNewWindow()->fileBrowser->Navigate(u"", LocationKind::Computer, false);
        return true;
    case ID_ADVANCED_SEARCH:
        if (frameServices().openSearchDialog)
            frameServices().openSearchDialog(std::u16string(WithoutTrailingBackslashes(fileBrowser->path)));
        return true;
    case ID_PREFERENCES:
        if (frameServices().editPreferences && frameServices().editPreferences(this))
            ApplyPreferences();
        return true;
    default:
        return false;
    }
}

void CFileManager::SetViewMode(ViewMode mode)
{
    frameViewMode = mode;
    appState.viewMode = mode;
    fileBrowser->SetViewMode(mode);
    ToolBarAction(mode == ViewMode::Details ? ID_VIEW_DETAILS : ID_VIEW_ICONS)->setChecked(true);
}

void CFileManager::UpdateCommandStates()
{
    ToolBarAction(ID_GO_BACK)->setEnabled(fileBrowser->historyIndex > 0);
    ToolBarAction(ID_GO_FORWARD)
        ->setEnabled(fileBrowser->historyIndex < static_cast<int>(fileBrowser->history.size()) - 1);
    ToolBarAction(ID_GO_UP)->setEnabled(fileBrowser->kind == LocationKind::Server ||
                                        fileBrowser->kind == LocationKind::Folder);
    const FrameServices& services = frameServices();
    ToolBarAction(ID_ADVANCED_SEARCH)->setEnabled(static_cast<bool>(services.openSearchDialog));
    ToolBarAction(ID_PREFERENCES)->setEnabled(static_cast<bool>(services.editPreferences));
    ToolBarAction(ID_HELP)->setEnabled(static_cast<bool>(services.showHelp));
}

void CFileManager::ShowBookmarksMenu()
{
    if (crumbBar->isVisible()) {
        crumbBar->BookmarksButton()->showMenu();
        return;
    }
    // No place shown yet: the menu drops from the top of the window instead.
    crumbBar->BookmarksMenu()->exec(mapToGlobal(QPoint(0, mainToolBar->height())));
}

void CFileManager::FillBookmarksMenu()
{
    QMenu* menu = crumbBar->BookmarksMenu();
    menu->clear();
    ::FillBookmarksMenu(menu, fileBrowser->kind, appState.recentLocations, appState.bookmarkList);
}

void CFileManager::OpenTypedPlace(const std::u16string& text)
{
    const Location place = TypedPlace(text);
    fileBrowser->Navigate(place.path, place.kind, false);
}

void CFileManager::Navigated(LocationKind kind, const std::u16string& path)
{
    // A reload of the place on show (Refresh, the folder watch) leaves the bar alone, and
    // with it an address edit the user is typing in: its text, its caret and its focus.
    if (!crumbBar->Shows(kind, path)) {
        crumbBar->Rebuild(kind, path);
        crumbBar->show();
        addressEdit->setText(QString::fromStdU16String(ShownPath(path)));
        addressEdit->setVisible(appState.classicAddressBar);
    }
    // Network and server places cannot be searched.
    searchBoxAction->setVisible(kind == LocationKind::Computer || kind == LocationKind::Folder);
    UpdateCommandStates();
}

void CFileManager::OpenAddressEditPlace()
{
    // Enter on the path as shown reaches the place on show, even when one of its names
    // holds a backslash, which reads as two names once typed.
    const std::u16string typed = addressEdit->text().toStdU16String();
    const std::u16string& shown = fileBrowser->path;
    OpenTypedPlace(!shown.empty() && typed == ShownPath(shown) ? shown : typed);
}

void CFileManager::LeaveAddressEdit()
{
    // Escape returns to the list; a click elsewhere keeps the focus where it went.
    const bool returnToList = addressEdit->hasFocus() || !QApplication::focusWidget();
    if (!appState.classicAddressBar)
        addressEdit->hide();
    if (returnToList)
        FocusBrowser();
}

void CFileManager::LeaveSearchBox()
{
    if (searchBox->hasFocus())
        FocusBrowser();
}

void CFileManager::SetTitle(const std::u16string& title)
{
    setWindowTitle(QString::fromStdU16String(title));
}

void CFileManager::CloseSoon()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CFileManager::StartSearch()
{
    const std::u16string text = searchBox->text().trimmed().toStdU16String();
    if (text.empty() || !frameServices().openSearchWindow)
        return;
    PathListRef folders = PathListRef::New();
    for (std::u16string& folder : SearchFolders(fileBrowser->path))
        folders->Add(std::move(folder));
    frameServices().openSearchWindow(*this, std::move(folders), text);
}

void CFileManager::ShowEdit(int controlId)
{
    if (controlId == static_cast<int>(IDC_ADDRESS_EDIT))
        ShowAddressEdit();
    else if (controlId == static_cast<int>(IDC_SEARCH_BOX) && searchBoxAction->isVisible())
        searchBox->setFocus(Qt::ShortcutFocusReason);
}

void CFileManager::ShowAddressEdit()
{
    if (!crumbBar->isVisible())
        return;
    addressEdit->show();
    addressEdit->raise();
    addressEdit->setFocus(Qt::ShortcutFocusReason);
}

void CFileManager::FocusBrowser()
{
    if (QWidget* list = fileBrowser->ListWidget())
        list->setFocus(Qt::OtherFocusReason);
}

void CFileManager::ApplyPreferences()
{
    folderTree->SetAutoExpand(appState.autoExpandTree);
    if (crumbBar->isVisible())
        addressEdit->setVisible(appState.classicAddressBar);
}

void CFileManager::RecordWindowSize()
{
    const QSize outer = frameGeometry().size();
    appState.windowWidth = outer.width();
    appState.windowHeight = outer.height();
}

void CFileManager::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FitOuterSize();
    RecordWindowSize();
}

void CFileManager::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Framing by the window manager shows as a move.
    FitOuterSize();
}

void CFileManager::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising does not resize the window, yet its size at that moment is recorded.
    if (event->type() == QEvent::WindowStateChange)
        RecordWindowSize();
    // A window that comes forward with nothing focused (a listing disabled the list
    // meanwhile) gives the keyboard to its list rather than to the first box in line.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !focusWidget())
        FocusBrowser();
}
