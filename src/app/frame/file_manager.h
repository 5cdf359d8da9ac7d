// One browser window: the main toolbar with the search box, the address bar below it,
// and a splitter holding the folder tree (left) and the file browser (right).
//
// What the file browser uses of its frame is BrowserFrame (browser_frame.h): after every
// navigation the frame rebuilds its address bar and the enabled state of Back, Forward
// and Up; it shows the browser's title, the address edit and the search box when asked,
// and closes when the window's first place cannot be listed. A place opens in a new
// window through CFileManager::OpenNewWindow()->fileBrowser->Navigate(...) (the
// application hands this to CFileBrowser::SetNewWindowOpener).
// What the frame uses of the browser: kind, path, history, historyIndex, Navigate,
// GoBack, GoForward, GoUp, SetViewMode, OnCommand(id) (answers
// whether the browser handles the command) and ListWidget() (the view to give the
// keyboard to). The accelerators live on the browser: they work only while the keyboard
// is in the file list.
#pragma once

#include <QMainWindow>
#include <string>

#include "browser/browser_frame.h"
#include "model/location.h"
#include "platform/ui/window_count.h"
#include "state/view_mode.h"

class CAddressBar;
class CFileBrowser;
class CFolderTree;
class CMyEdit;
class QAction;
class QSplitter;
class QToolBar;

class CFileManager : public QMainWindow, public BrowserFrame {
    Q_OBJECT

public:
    // A new, visible browser window sized from windowWidth and windowHeight (the width
    // clamped to the screen). It shows nothing until its fileBrowser is navigated.
    static CFileManager* OpenNewWindow();

    ~CFileManager() override;

    // Turns typed text into a place ("Computer", "Network", a server or a folder path)
    // and navigates this window's browser there. Also used by the command line.
    void OpenTypedPlace(const std::u16string& text);

    // Runs a command by its resource number the way a click or key would: the file
    // browser first, then this frame, then the application (Help). False if nobody
    // handles it.
    bool RouteCommand(int id);

    // What the browser tells its frame.
    void Navigated(LocationKind kind, const std::u16string& path) override;
    void SetTitle(const std::u16string& title) override;
    void ShowEdit(int controlId) override;
    void CloseSoon() override;

    // Panes and bars, owned by the window's widget tree.
    QSplitter* splitter = nullptr;
    QToolBar* mainToolBar = nullptr;
    CAddressBar* crumbBar = nullptr;
    CFolderTree* folderTree = nullptr;
    CFileBrowser* fileBrowser = nullptr;
    CMyEdit* addressEdit = nullptr;
    CMyEdit* searchBox = nullptr;
    // This window's list view mode.
    ViewMode frameViewMode = ViewMode::Icons;

    // The toolbar's action of a command (for its enabled and checked state); null if none.
    QAction* ToolBarAction(int id) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CFileManager();
    void BuildToolBar();
    void BuildPanes();
    // Commands this frame handles itself; false for the others.
    bool OnFrameCommand(int id);
    void OpenAddressEditPlace();
    void LeaveAddressEdit();
    void LeaveSearchBox();
    void UpdateCommandStates();
    void SetViewMode(ViewMode mode);
    void ShowBookmarksMenu();
    void FillBookmarksMenu();
    void StartSearch();
    void ShowAddressEdit();
    void FocusBrowser();
    void ApplyPreferences();
    void RecordWindowSize();
    void FitOuterSize();

    OpenWindowCount counted;
    QAction* searchBoxAction = nullptr;
    // The outer size asked for, until the window manager's frame is known.
    QSize pendingOuterSize;
};
