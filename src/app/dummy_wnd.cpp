#include "app/dummy_wnd.h"

#include <algorithm>
#include <cstring>
#include <string>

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
    // The bytes are copied out rather than read in place: they need not be aligned.
    std::u16string commandLine(data->cbData / sizeof(char16_t), u'\0');
    std::memcpy(commandLine.data(), data->lpData, commandLine.size() * sizeof(char16_t));
    commandLine.erase(std::find(commandLine.begin(), commandLine.end(), u'\0'), commandLine.end());
    if (!RunCommandLine(commandLine))
        CFileManager::OpenNewWindow()->fileBrowser->Navigate(u"", Computer, false);
    return TRUE;
}
