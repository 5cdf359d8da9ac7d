#include "app/run_command_line.h"

#include "app/command_line_requests.h"
#include "app/frame/file_manager.h"
#include "browser/file_browser.h"
#include "platform/kernel/files.h"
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
    const std::vector<CommandLineRequest> requests = CommandLineRequests(commandLine);
    for (const CommandLineRequest& request : requests) {
        if (request.kind == CommandLineRequest::Search) {
            OpenSearchDialog(request.text, u"", true);
            continue;
        }
        const std::u16string& place = request.text;
        CFileManager* window = CFileManager::OpenNewWindow();
        if (IsLocalFile(place)) {
            const std::size_t nameStart = place.rfind(u'\\') + 1;
            window->fileBrowser->NavigateToItem(place.substr(0, nameStart), place.substr(nameStart));
        } else {
            window->OpenTypedPlace(place);
        }
    }
    return !requests.empty();
}
