#include "app/run_command_line.h"

#include "app/frame/file_manager.h"
#include "browser/file_browser.h"
#include "platform/kernel/files.h"
#include "platform/shell/command_line.h"
#include "platform/shell/desktop_paths.h"
#include "search/search_dlg.h"

namespace {

// A drive path that names a file, rather than a folder: it opens its folder with the
// file selected, as a desktop's "show in folder" does.
bool IsLocalFile(const std::u16string& path)
{
    if (path.size() < 4 || path[1] != u':' || path[2] != u'\\' || path.ends_with(u'\\'))
        return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

bool RunCommandLine(std::u16string_view commandLine)
{
    const std::vector<std::u16string> arguments = CommandLineToArgvW(commandLine);
    bool opened = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::u16string& argument = arguments[i];
        if (argument.starts_with(u'-') || argument.starts_with(u'/')) {
            // Only a lower-case s counts, and its text is the rest of the same argument.
            if (argument.size() >= 2 && argument[1] == u's') {
                OpenSearchDialog(argument.substr(2), u"", true);
                opened = true;
            }
            continue;
        }
        opened = true;
        // A desktop hands places over as URLs. Only an argument that is no switch is read
        // as one, and what it spells is only ever a path.
        std::u16string place;
        if (!DrivePathOfDesktopPlace(argument, {}, place))
            place = argument;
        CFileManager* window = CFileManager::OpenNewWindow();
        if (IsLocalFile(place)) {
            const std::size_t nameStart = place.rfind(u'\\') + 1;
            window->fileBrowser->NavigateToItem(place.substr(0, nameStart), place.substr(nameStart));
        } else {
            window->OpenTypedPlace(place);
        }
    }
    return opened;
}
