#include "app/command_line_requests.h"

#include <algorithm>
#include <cstring>

#include "platform/shell/command_line.h"
#include "platform/shell/desktop_paths.h"

std::vector<CommandLineRequest> CommandLineRequests(std::u16string_view commandLine)
{
    const std::vector<std::u16string> arguments = CommandLineToArgvW(commandLine);
    std::vector<CommandLineRequest> requests;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::u16string& argument = arguments[i];
        if (argument.starts_with(u'-') || argument.starts_with(u'/')) {
            // Only a lower-case s counts, and its text is the rest of the same argument.
            if (argument.size() >= 2 && argument[1] == u's')
                requests.push_back({CommandLineRequest::Search, argument.substr(2)});
            continue;
        }
        // A desktop hands places over as URLs. Only an argument that is no switch is read
        // as one, and what it spells is only ever a path.
        std::u16string place;
        if (!DrivePathOfDesktopPlace(argument, {}, place))
            place = argument;
        requests.push_back({CommandLineRequest::Place, std::move(place)});
    }
    return requests;
}

std::u16string CommandLineOfHandOver(std::string_view payload)
{
    std::u16string commandLine(payload.size() / sizeof(char16_t), u'\0');
    std::memcpy(commandLine.data(), payload.data(), commandLine.size() * sizeof(char16_t));
    commandLine.erase(std::find(commandLine.begin(), commandLine.end(), u'\0'), commandLine.end());
    return commandLine;
}
