#include "module.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "host_path.h"
#include "mount_info.h"
#include "platform/base/path_forms.h"

DWORD GetModuleFileNameW(void*, LPWSTR buffer, DWORD size)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (length <= 0 || buffer == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string_view host(target, static_cast<std::size_t>(length));
    std::u16string path;
    // Outside every drive there is no Windows form; the bare name makes the program's
    // files beside "the executable" resolve against the current folder instead.
    if (!FromHostPath(host, path))
        path = DecodeHostName(host.substr(host.find_last_of('/') + 1));
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::copy_n(path.data(), copied, buffer);
    buffer[copied] = u'\0';
    SetLastError(copied < path.size() ? ERROR_INSUFFICIENT_BUFFER : ERROR_SUCCESS);
    return static_cast<DWORD>(copied);
}

bool FolderIsWritable(std::u16string_view folder)
{
    std::string host = ".";
    if (!folder.empty() && !ToHostPath(folder, host))
        return false;
    return ::access(host.c_str(), W_OK | X_OK) == 0;
}

bool IsSystemProgramFolder(std::u16string_view folder)
{
    std::string host;
    if (folder.empty() || !ToHostPath(folder, host))
        return false;
    // On a merged-/usr system /bin is a link into /usr; both sides are resolved alike.
    const std::string resolved = RealPath(host);
    for (const char* hierarchy : {"/usr", "/opt", "/bin", "/sbin"})
        if (IsUnderFolder(resolved, RealPath(hierarchy)))
            return true;
    return false;
}

bool UserConfigHostFolder(std::string& folder)
{
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.config";
    else
        return false;
    // Only the last two levels are ours to make; a missing home is not.
    const std::string own = base + "/tarnwick";
    for (const std::string& level : {base, own})
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    struct stat status {};
    if (::stat(own.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    folder = own;
    return true;
}

bool UserConfigFolder(std::u16string& folder)
{
    std::string own;
    if (!UserConfigHostFolder(own) || !FromHostPath(own, folder))
        return false;
    folder = WithTrailingBackslash(std::move(folder));
    return true;
}
