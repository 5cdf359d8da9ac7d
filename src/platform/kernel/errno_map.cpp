/*
 * Turns host errno values into Windows error codes. A path-aware variant tells a missing item
 * apart from a missing folder on the way to it. Two helpers set the thread's last error and return
 * FALSE for calls that return BOOL.
 */
#include <cerrno>

#include "errors.h"
#include "host_errors.h"

#include <sys/stat.h>

DWORD ErrorFromErrno(int hostErrno)
{
    switch (hostErrno) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EBUSY:
        return ERROR_BUSY;
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EIO:
        return ERROR_IO_DEVICE;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    case EFBIG:
        return ERROR_FILE_TOO_LARGE;
    case EOPNOTSUPP:
        return ERROR_NOT_SUPPORTED;
    case ENOSYS:
        return ERROR_CALL_NOT_IMPLEMENTED;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return ERROR_NOT_READY;
    case EPIPE:
        return ERROR_BROKEN_PIPE;
    case ECANCELED:
        return ERROR_REQUEST_ABORTED;
    case ETIMEDOUT:
        return ERROR_SEM_TIMEOUT;
    case ENETUNREACH:
    case EHOSTUNREACH:
        return ERROR_NETWORK_UNREACHABLE;
    case ECONNREFUSED:
    case EHOSTDOWN:
        return ERROR_BAD_NETPATH;
    // Any errno value not listed above reports ERROR_GEN_FAILURE.
    default:
        return ERROR_GEN_FAILURE;
    }
}

DWORD ErrorFromErrnoForPath(int hostErrno, const HostLocation& item)
{
    // Only ENOENT needs the path; every other value maps as in ErrorFromErrno.
    if (hostErrno != ENOENT)
        return ErrorFromErrno(hostErrno);
    // Windows tells a missing item (2) from a missing folder on the way to it (3). A bare
    // name in a folder held open has no folder on the way that could be missing.
    if (item.folder != AT_FDCWD && item.name.find('/') == std::string::npos)
        return ERROR_FILE_NOT_FOUND;
    // Otherwise FolderPart, resolved against item.folder with links followed, decides. For
    // "a/b/c": a missing a/b makes the stat fail and gives ERROR_PATH_NOT_FOUND; a folder at a/b
    // gives ERROR_FILE_NOT_FOUND; a non-folder at a/b gives ERROR_PATH_NOT_FOUND.
    struct stat parent {};
    if (::fstatat(item.folder, item.FolderPart().c_str(), &parent, 0) == 0 && S_ISDIR(parent.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

// Always returns FALSE, so a caller can return its result directly.
BOOL FailWithErrno(int hostErrno, const HostLocation& item)
{
    SetLastError(ErrorFromErrnoForPath(hostErrno, item));
    return FALSE;
}

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}
