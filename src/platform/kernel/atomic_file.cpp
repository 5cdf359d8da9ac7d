#include "atomic_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host_copy.h"
#include "host_errors.h"

namespace {

// Gives up after this many names already taken: only a hostile folder has any.
constexpr int kNameAttempts = 16;

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) { // no room and no reason given
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates, fills and flushes a new file in `folder`, named in `name`; 0, or the errno.
int WriteTemporary(int folder, std::string_view bytes, mode_t mode, std::string& name)
{
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
        name = TemporaryName();
        fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int error = WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlinkat(folder, name.c_str(), 0);
    return error;
}

} // namespace

BOOL ReplaceFileAtomically(const std::string& hostPath, std::string_view bytes, mode_t mode)
{
    const std::size_t slash = hostPath.find_last_of('/');
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    const std::string name = hostPath.substr(slash == std::string::npos ? 0 : slash + 1);

    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return FailWithErrno(errno, hostPath);
    std::string temporary;
    int error = WriteTemporary(folder, bytes, mode, temporary);
    if (error == 0 && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
    }
    // Only a flushed folder keeps the new name after a crash; a file system that cannot
    // flush a folder (EINVAL) has nothing more to do.
    if (error == 0 && ::fsync(folder) != 0 && errno != EINVAL)
        error = errno;
    ::close(folder);
    return error == 0 ? TRUE : FailWithErrno(error, hostPath);
}
