/*
 * Runs the command lines that later starts pass in WM_COPYDATA to a registered hidden window.
 */
#include "app/dummy_wnd.h"

#include <string>

#include "app/command_line_requests.h"
#include "app/frame/file_manager.h"
#include "app/run_command_line.h"
#include "browser/file_browser.h"

CDummyWnd::CDummyWnd() : window(RegisterWindow(this))
{
}

CDummyWnd::~CDummyWnd()
{
    UnregisterWindow(window);
}

LRESULT CDummyWnd::HandleMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return 0;
    const auto* data = ParamPointer<const COPYDATASTRUCT>(lParam);
    const std::u16string commandLine =
        CommandLineOfHandOver(std::string_view(static_cast<const char*>(data->lpData), data->cbData));
    // A hand-over that opens nothing still shows a new window on Computer.
    if (!RunCommandLine(commandLine))
        CFileManager::OpenNewWindow()->fileBrowser->Navigate(u"", LocationKind::Computer, false);
    return TRUE;
}
