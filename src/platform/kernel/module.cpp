#include "module.h"

#include <algorithm>
#include <climits>

#include <unistd.h>

#include "errors.h"
#include "host_path.h"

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
