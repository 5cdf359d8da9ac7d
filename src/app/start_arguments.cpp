/*
 * Rewrites a start's command line so that each place argument becomes the drive or network path it
 * names from this process's working folder, then quotes every argument again for whichever program
 * splits the line next.
 */
#include "app/start_arguments.h"

#include <climits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/name_compare.h"
#include "platform/kernel/host_path.h"
#include "platform/shell/command_line.h"
#include "platform/shell/desktop_paths.h"
#include "resources/strings/window_texts.h"

namespace {

bool HostPathExists(std::u16string_view argument)
{
    // lstat does not follow links, so a dangling symbolic link still counts as existing and its
    // name is not taken for a switch.
    struct stat status {};
    return ::lstat(EncodeHostName(argument).c_str(), &status) == 0;
}

std::u16string ResolvedArgument(const std::u16string& argument, std::string_view workingFolder)
{
    if (argument.starts_with(u'-') || EqualsFolded(argument, kComputerText) || EqualsFolded(argument, kNetworkText))
        return argument;
    // "/srv" is a folder; "/sreport", "/x" and "/?" name nothing and stay switches.
    if (argument.starts_with(u'/') && !HostPathExists(argument))
        return argument;
    std::u16string path;
    // An argument DrivePathOfDesktopPlace cannot map stays exactly as typed.
    return DrivePathOfDesktopPlace(argument, workingFolder, path) ? path : argument;
}

} // namespace

std::u16string ResolveStartCommandLine(std::u16string_view commandLine, std::string_view workingFolder)
{
    const std::vector<std::u16string> arguments = CommandLineToArgvW(commandLine);
    // The program path keeps its own form: it is quoted whole and holds no quote.
    std::u16string line = u'"' + arguments[0] + u'"';
    for (std::size_t i = 1; i < arguments.size(); ++i)
        line += u' ' + QuoteArgument(ResolvedArgument(arguments[i], workingFolder));
    return line;
}

std::string WorkingFolder()
{
    std::string folder(PATH_MAX, '\0');
    if (::getcwd(folder.data(), folder.size()) == nullptr)
        return {};
    // The buffer was filled with zeros and getcwd ends its text with one, so the first zero marks
    // the folder's length.
    folder.resize(folder.find('\0'));
    return folder;
}
