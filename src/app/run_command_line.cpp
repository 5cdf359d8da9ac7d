#include "app/run_command_line.h"

#include "app/command_line_requests.h"
#include "app/frame/file_manager.h"
#include "search/search_dlg.h"

bool RunCommandLine(std::u16string_view commandLine)
{
    const std::vector<CommandLineRequest> requests = CommandLineRequests(commandLine);
    for (const CommandLineRequest& request : requests) {
        if (request.kind == CommandLineRequest::Search)
            OpenSearchDialog(request.text, u"", true);
        else
            CFileManager::OpenNewWindow()->OpenTypedPlace(request.text);
    }
    return !requests.empty();
}
