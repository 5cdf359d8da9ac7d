/*
 * Resolves a Windows path to a host path and reports stat's device and inode numbers, with links
 * followed, as the volume and index.
 */
#include "file_identity.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "errors.h"
#include "host_errors.h"
#include "host_path.h"

BOOL GetFileIdentityW(LPCWSTR path, FileIdentity* identity)
{
    const std::u16string_view windowsPath(path);
    // Share paths have no host item to stat, so they are refused.
    if (windowsPath.starts_with(u"\\\\"))
        return Fail(ERROR_NOT_SUPPORTED);
    std::string hostPath;
    if (!ToHostPath(windowsPath, hostPath))
        return FALSE;
    struct stat status;
    if (stat(hostPath.c_str(), &status) != 0)
        return FailWithErrno(errno, hostPath);
    identity->volume = static_cast<ULONGLONG>(status.st_dev);
    identity->index = static_cast<ULONGLONG>(status.st_ino);
    return TRUE;
}
