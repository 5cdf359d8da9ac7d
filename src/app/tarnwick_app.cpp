#include "tarnwick_app.h"

#include <QLocale>
#include <cstdio>

#include "app/dummy_wnd.h"
#include "app/frame/after_first_paint.h"
#include "app/frame/file_manager.h"
#include "app/frame/frame_services.h"
#include "app/help_window.h"
#include "app/run_command_line.h"
#include "app/start_arguments.h"
#include "app/translations.h"
#include "browser/file_browser.h"
#include "dialogs/network/network_services.h"
#include "dialogs/settings_dlg.h"
#include "listing/type_cache.h"
#include "platform/shell/command_line.h"
#include "platform/shell/shell_info.h"
#include "platform/shell/system_image_list.h"
#include "platform/ui/help_topic.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/single_instance.h"
#include "properties/show_properties.h"
#include "resources/menu_builder.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "search/search_dlg.h"
#include "state/app_state.h"
#include "state/settings_files.h"
#include "views/shared_font.h"

CTarnwickApp::CTarnwickApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tarnwick"));
    // The process ends when its own count of open windows reaches 0, which also covers
    // windows that are not browser windows (search windows, progress dialogs).
    setQuitOnLastWindowClosed(false);
    // F1 in any window, dialogs and question boxes included, opens the help.
    InstallHelpKey([](QWidget* window, int topic) {
        if (frameServices().showHelp)
            frameServices().showHelp(window, topic);
    });
}

CTarnwickApp::~CTarnwickApp() = default;

bool CTarnwickApp::InitInstance()
{
    // A running program takes this start's command line; this start then touches
    // neither the settings files nor the screen. Its places are read here first: the
    // running program has another working folder.
    const std::u16string commandLine = ResolveStartCommandLine(GetCommandLineW(), WorkingFolder());
    InstanceClaim claim = ClaimInstance(commandLine, InstanceFolderPath(), InstanceSocketName());
    if (claim.outcome == InstanceClaim::HandedOver)
        return false;
    if (claim.outcome == InstanceClaim::NotResponding) {
        ReportNotResponding();
        startExitCode = 1;
        return false;
    }
    instanceListener = std::move(claim.listener);
    InstallTranslations(*this, QLocale(), TranslationsFolder());

    appState.programFolder = SettingsFolderFor(FindProgramFolder());
    ReadSettingsFiles(appState);

    // Shared user-interface resources: both system image lists, the edit font, the
    // program icon of every window, and the type cache's fixed entries.
    SHGetImageList(SHIL_SMALL);
    SHGetImageList(SHIL_EXTRALARGE);
    SharedFont();
    // The program icon is drawn at every size the desktop may ask for and handed to the
    // display with each window; only the desktop shows it, so it need not hold up the
    // first window's contents.
    AfterFirstPaint(this, [this] {
        setWindowIcon(SvgIcon(QStringLiteral(":/icons/program.svg"), {16, 24, 32, 48, 64, 128, 256}));
    });
    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    SharedTypeCache().Seed();

    CFileBrowser::SetNewWindowOpener([]() -> CFileBrowser* { return CFileManager::OpenNewWindow()->fileBrowser; });
    InstallSearchServices();
    frameServices().editPreferences = EditPreferences;
    frameServices().showHelp = OpenHelp;
    InstallNetworkServices();
    InstallPropertiesServices();

    dummyWnd = std::make_unique<CDummyWnd>();
    if (instanceListener) {
        instanceListener->Start([window = dummyWnd->GetSafeHwnd()](std::string_view payload) {
            const COPYDATASTRUCT data{0, static_cast<DWORD>(payload.size()), payload.data()};
            return SendMessageW(window, WM_COPYDATA, 0, PointerParam(&data)) != 0;
        });
    }

    if (!RunCommandLine(commandLine))
        CFileManager::OpenNewWindow()->fileBrowser->Navigate(u"", Computer, false);
    return true;
}

void CTarnwickApp::ReportNotResponding()
{
    const QString text = QString::fromUtf16(FindString(IDP_NOT_RESPONDING));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // A start from a desktop has no terminal to read standard error; the box says it
    // there. Without a screen (offscreen, minimal) nobody could close the box.
    const QString platform = platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    ShowMessageBox(nullptr, QMessageBox::Critical, applicationName(), text);
}

int CTarnwickApp::ExitInstance()
{
    // Hand-overs arriving from here on are not delivered; their senders try again once
    // the socket is gone, and then find the settings already written.
    dummyWnd.reset();
    WriteSettingsFiles(appState);
    instanceListener.reset();
    return 0;
}
