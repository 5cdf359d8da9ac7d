#include "views/open_item.h"

#include "platform/shell/shell_execute.h"
#include "resources/resource_ids.h"

namespace {

void OpenWithChoice(const std::u16string& path, const std::u16string& folder)
{
    const std::u16string parameters = u"shell32.dll,OpenAs_RunDLL " + path;
    ShellExecuteW(nullptr, nullptr, u"rundll32.exe", parameters.c_str(), folder.c_str(), SW_SHOWNORMAL);
}

} // namespace

void OpenFile(const std::u16string& path, const std::u16string& folder)
{
    if (ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL) == SE_ERR_NOASSOC)
        OpenWithChoice(path, folder);
}

bool RunOpenInCommand(int commandId, const std::u16string& path, const std::u16string& folder)
{
    switch (commandId) {
    case ID_OPEN_IN_NOTEPAD:
        ShellExecuteW(nullptr, nullptr, u"notepad.exe", path.c_str(), folder.c_str(), SW_SHOWNORMAL);
        return true;
    case ID_OPEN_WITH_CHOICE:
        OpenWithChoice(path, folder);
        return true;
    case ID_OPEN_IN_EXPLORER:
        ShellExecuteW(nullptr, nullptr, u"explorer.exe", path.c_str(), nullptr, SW_SHOWNORMAL);
        return true;
    case ID_OPEN_COMMAND_PROMPT:
        ShellExecuteW(nullptr, nullptr, u"cmd.exe", nullptr, path.c_str(), SW_SHOWNORMAL);
        return true;
    default:
        return false;
    }
}

void StartDiskManagement()
{
    ShellExecuteW(nullptr, nullptr, u"diskmgmt.msc", nullptr, nullptr, SW_SHOWMAXIMIZED);
}
