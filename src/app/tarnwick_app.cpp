#include "tarnwick_app.h"

#include <QKeyEvent>

#include "app/frame/file_manager.h"
#include "app/frame/frame_services.h"
#include "app/frame/shared_font.h"
#include "browser/file_browser.h"
#include "listing/type_cache.h"
#include "platform/shell/system_image_list.h"
#include "properties/show_properties.h"
#include "resources/menu_builder.h"
#include "search/search_dlg.h"
#include "state/app_state.h"
#include "state/settings_files.h"

CTarnwickApp::CTarnwickApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tarnwick"));
    // The process ends when its own count of open windows reaches 0, which also covers
    // windows that are not browser windows (search windows, progress dialogs).
    setQuitOnLastWindowClosed(false);
    installEventFilter(this);
}

bool CTarnwickApp::InitInstance()
{
    // A running instance to hand the command line to is looked for first, once the
    // single-instance hand-over exists; until then every start runs on its own.

    appState.programFolder = FindProgramFolder();
    ReadSettingsFiles(appState);

    // Shared user-interface resources: both system image lists, the edit font, the
    // program icon of every window, and the type cache's fixed entries.
    SHGetImageList(SHIL_SMALL);
    SHGetImageList(SHIL_EXTRALARGE);
    SharedFont();
    setWindowIcon(SvgIcon(QStringLiteral(":/icons/program.svg"), {16, 24, 32, 48, 64, 128, 256}));
    SharedTypeCache().Seed();

    CFileBrowser::SetNewWindowOpener([]() -> CFileBrowser* { return CFileManager::OpenNewWindow()->fileBrowser; });
    InstallSearchServices();
    InstallPropertiesServices();

    // The command line's places and search come here with the command-line runner; a
    // start that opens nothing opens one window on Computer.
    CFileManager::OpenNewWindow()->fileBrowser->Navigate(u"", Computer, false);
    return true;
}

int CTarnwickApp::ExitInstance()
{
    WriteSettingsFiles(appState);
    return 0;
}

bool CTarnwickApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return QApplication::eventFilter(watched, event);
    if (QWidget* window = activeWindow(); window && frameServices().showHelp) {
        const QVariant topic = window->property("helpTopic");
        if (topic.isValid())
            frameServices().showHelp(window, topic.toInt());
    }
    return true;
}
