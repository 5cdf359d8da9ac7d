#include "app/run_command_line.h"

#include "app/frame/file_manager.h"
#include "platform/shell/command_line.h"
#include "platform/shell/file_url.h"
#include "search/search_dlg.h"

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
        // A desktop hands a folder to its handler as a file URL. Only an argument that
        // is no switch is read as one, and what it spells is only ever a path.
        std::u16string path;
        CFileManager::OpenNewWindow()->OpenTypedPlace(PathOfFileUrl(argument, path) ? path : argument);
    }
    return opened;
}
