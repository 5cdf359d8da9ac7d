// Attributes, folders, deletion and moves.
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "file_info.h"
#include "file_time.h"
#include "files.h"
#include "host_copy.h"
#include "host_errors.h"
#include "net_copy.h"
#include "platform/base/name_compare.h"
#include "platform/net/net_seam.h"
#include "windows_path.h"

namespace {

BOOL FromNet(DWORD error)
{
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

std::string_view HostName(const std::string& host)
{
    return std::string_view(host).substr(host.find_last_of('/') + 1);
}

bool ReadOnly(const struct stat& item)
{
    return !S_ISLNK(item.st_mode) && (item.st_mode & S_IWUSR) == 0;
}

// Two network paths on one share can be renamed into each other; anything else is a copy.
bool SameShare(const WindowsPath& a, const WindowsPath& b)
{
    return a.rootLength == b.rootLength && EqualsFolded(std::u16string_view(a.text).substr(0, a.rootLength),
                                                        std::u16string_view(b.text).substr(0, b.rootLength));
}

BOOL RenameLocal(const HostLocation& from, const HostLocation& to, bool replace, bool isFolder)
{
    if (from.folder == to.folder && from.name == to.name)
        return replace ? TRUE : Fail(ERROR_ALREADY_EXISTS);
    const char* source = from.name.c_str();
    const char* target = to.name.c_str();
    if (::renameat2(from.folder, source, to.folder, target, RENAME_NOREPLACE) == 0)
        return TRUE;
    int error = errno;
    if ((error == EINVAL || error == ENOSYS) && !isFolder) { // no RENAME_NOREPLACE here
        if (::linkat(from.folder, source, to.folder, target, 0) == 0) {
            ::unlinkat(from.folder, source, 0);
            return TRUE;
        }
        error = errno;
    }
    if ((error == EINVAL || error == ENOSYS) && isFolder) {
        struct stat existing {};
        if (::fstatat(to.folder, target, &existing, AT_SYMLINK_NOFOLLOW) == 0)
            return Fail(ERROR_ALREADY_EXISTS);
        if (::renameat(from.folder, source, to.folder, target) == 0)
            return TRUE;
        error = errno;
    }
    if (error == EEXIST) {
        if (!replace || isFolder)
            return Fail(ERROR_ALREADY_EXISTS);
        struct stat existing {};
        if (::fstatat(to.folder, target, &existing, AT_SYMLINK_NOFOLLOW) != 0)
            return FailWithErrno(errno, to);
        if (S_ISDIR(existing.st_mode) || ReadOnly(existing))
            return Fail(ERROR_ACCESS_DENIED);
        if (::renameat(from.folder, source, to.folder, target) == 0)
            return TRUE;
        error = errno;
    }
    if (error == ENOENT) {
        // Tell a missing source from a missing destination folder.
        struct stat item {};
        const bool sourceMissing = ::fstatat(from.folder, source, &item, AT_SYMLINK_NOFOLLOW) != 0;
        return sourceMissing ? FailWithErrno(ENOENT, from) : Fail(ERROR_PATH_NOT_FOUND);
    }
    return Fail(ErrorFromErrno(error));
}

// Makes an item's own name in its folder durable.
bool SyncFolderOf(const HostLocation& item)
{
    // A bare name in a folder held open: that folder is the one to flush, no need to open it again.
    if (item.folder != AT_FDCWD && item.name.find('/') == std::string::npos)
        return ::fsync(item.folder) == 0;
    const int fd = ::openat(item.folder, item.FolderPart().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A move to another device: a full copy first, on disk under its new name, and only then
// does the source go, provided nobody changed it while it was copied. If it changed, or
// cannot be removed, the call fails and both copies stay. `before` is the source's state,
// read before anything was done to it.
BOOL MoveAcrossDevices(const HostLocation& from, const HostLocation& to, bool replace, const struct stat& before,
                       CopyProgress& progress)
{
    if (!S_ISDIR(before.st_mode)) {
        HostCopyOptions options;
        options.replace = replace;
        options.durable = true;
        // The state just read tells a file from a link: a file needs no second look.
        const BOOL copied = S_ISREG(before.st_mode) ? CopyListedHostFile(from, before.st_ino, to, options, progress)
                                                    : CopyHostItem(from, to, options, progress);
        if (!copied) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        if (!SyncFolderOf(to))
            return FailWithErrno(errno, to);
        if (!IsUnchanged(from, before))
            return Fail(ERROR_SHARING_VIOLATION);
        return ::unlinkat(from.folder, from.name.c_str(), 0) == 0 ? TRUE : FailWithErrno(errno, from);
    }
    struct stat existing {};
    if (::fstatat(to.folder, to.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return Fail(ERROR_ALREADY_EXISTS);
    // The tree is built under a hidden name and appears under its own only when complete.
    const HostLocation temporary = TemporarySibling(to);
    CopiedItems copied;
    if (!CopyHostTree(from, temporary, progress, copied))
        return FALSE;
    if (::renameat2(temporary.folder, temporary.name.c_str(), to.folder, to.name.c_str(), RENAME_NOREPLACE) != 0) {
        const DWORD error = errno == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno);
        RemoveHostTree(temporary);
        return Fail(error);
    }
    // One flush of the destination file system covers every file of the tree and its name.
    const int fd = ::openat(to.folder, to.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return FailWithErrno(errno, to);
    return RemoveHostTree(from, &copied);
}

BOOL MoveThroughNetwork(const ResolvedPath& source, const ResolvedPath& target, DWORD flags, CopyProgress& progress)
{
    const auto backend = CurrentNetBackend();
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (source.unc() && target.unc() && SameShare(source.windows, target.windows))
        return FromNet(backend->Rename(source.windows.text, target.windows.text, replace));
    if ((flags & MOVEFILE_COPY_ALLOWED) == 0)
        return Fail(ERROR_NOT_SAME_DEVICE);
    // As across local devices, the source goes only if nobody changed it during the copy.
    NetEntry netBefore;
    struct stat localBefore {};
    if (source.unc()) {
        if (!FromNet(backend->GetEntry(source.windows.text, netBefore)))
            return FALSE;
    } else if (!ReadItemState(source.host, localBefore)) {
        return FailWithErrno(errno, source.host);
    }
    HostCopyOptions options;
    options.replace = replace;
    options.durable = true;
    if (!CopyThroughStreams(source, target, options, progress))
        return FALSE;
    if (!source.unc()) {
        if (!IsUnchanged(source.host, localBefore))
            return Fail(ERROR_SHARING_VIOLATION);
        return ::unlink(source.host.c_str()) == 0 ? TRUE : FailWithErrno(errno, source.host);
    }
    NetEntry netAfter;
    if (!FromNet(backend->GetEntry(source.windows.text, netAfter)))
        return FALSE;
    if (netAfter.size != netBefore.size ||
        FileTimeToU64(netAfter.lastWriteTime) != FileTimeToU64(netBefore.lastWriteTime))
        return Fail(ERROR_SHARING_VIOLATION);
    return FromNet(backend->DeleteFile(source.windows.text));
}

} // namespace

DWORD GetFileAttributesW(LPCWSTR path)
{
    ResolvedPath item;
    if (!ResolvePath(path, item))
        return INVALID_FILE_ATTRIBUTES;
    if (item.unc()) {
        NetEntry entry;
        const DWORD error = CurrentNetBackend()->GetEntry(item.windows.text, entry);
        if (error == ERROR_SUCCESS)
            return entry.attributes;
        SetLastError(error);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct statx stat {};
    bool linkToFolder = false;
    if (const int error = StatItem(AT_FDCWD, item.host.c_str(), stat, linkToFolder); error != 0) {
        FailWithErrno(error, item.host);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(stat, linkToFolder, item.windows.IsRoot() ? std::string_view() : HostName(item.host));
}

BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes)
{
    ResolvedPath item;
    if (!ResolvePath(path, item))
        return FALSE;
    const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (item.unc())
        return FromNet(CurrentNetBackend()->SetReadOnly(item.windows.text, readOnly));
    struct stat current {};
    if (::lstat(item.host.c_str(), &current) != 0)
        return FailWithErrno(errno, item.host);
    // A link has no permissions of its own; changing them would change its target.
    if (S_ISLNK(current.st_mode) || ReadOnly(current) == readOnly)
        return TRUE;
    const mode_t mode = readOnly ? (current.st_mode & ~mode_t{0222}) : (current.st_mode | S_IWUSR);
    return ::chmod(item.host.c_str(), mode & 07777) == 0 ? TRUE : FailWithErrno(errno, item.host);
}

BOOL CreateDirectoryW(LPCWSTR path, void*)
{
    ResolvedPath folder;
    if (!ResolvePath(path, folder))
        return FALSE;
    if (folder.unc())
        return FromNet(CurrentNetBackend()->CreateFolder(folder.windows.text));
    if (::mkdir(folder.host.c_str(), 0777) == 0)
        return TRUE;
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
}

BOOL RemoveDirectoryW(LPCWSTR path)
{
    ResolvedPath folder;
    if (!ResolvePath(path, folder))
        return FALSE;
    if (folder.unc())
        return FromNet(CurrentNetBackend()->RemoveFolder(folder.windows.text));
    if (folder.windows.IsRoot())
        return Fail(ERROR_ACCESS_DENIED);
    struct statx item {};
    bool linkToFolder = false;
    if (const int error = StatItem(AT_FDCWD, folder.host.c_str(), item, linkToFolder); error != 0)
        return FailWithErrno(error, folder.host);
    if (S_ISLNK(item.stx_mode)) { // a link to a folder goes like one, its target stays
        if (!linkToFolder)
            return Fail(ERROR_DIRECTORY);
        return ::unlink(folder.host.c_str()) == 0 ? TRUE : FailWithErrno(errno, folder.host);
    }
    if (!S_ISDIR(item.stx_mode))
        return Fail(ERROR_DIRECTORY);
    if ((item.stx_mode & S_IWUSR) == 0)
        return Fail(ERROR_ACCESS_DENIED); // read-only, as on Windows
    if (::rmdir(folder.host.c_str()) == 0)
        return TRUE;
    return Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno));
}

BOOL DeleteFileW(LPCWSTR path)
{
    ResolvedPath file;
    if (!ResolvePath(path, file))
        return FALSE;
    if (file.unc())
        return FromNet(CurrentNetBackend()->DeleteFile(file.windows.text));
    struct stat item {};
    if (::lstat(file.host.c_str(), &item) != 0)
        return FailWithErrno(errno, file.host);
    // Folders are removed with RemoveDirectoryW, and read-only files are kept, as on Windows.
    if (S_ISDIR(item.st_mode) || ReadOnly(item))
        return Fail(ERROR_ACCESS_DENIED);
    return ::unlink(file.host.c_str()) == 0 ? TRUE : FailWithErrno(errno, file.host);
}

BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName)
{
    return MoveFileWithProgressW(existing, newName, nullptr, nullptr, 0);
}

BOOL MoveFileWithProgressW(LPCWSTR existing, LPCWSTR newName, LPPROGRESS_ROUTINE progressRoutine, void* data,
                           DWORD flags)
{
    ResolvedPath source, target;
    if (!ResolvePath(existing, source) || !ResolvePath(newName, target))
        return FALSE;
    CopyProgress progress(progressRoutine, data, nullptr);
    if (source.unc() || target.unc())
        return MoveThroughNetwork(source, target, flags, progress);
    if (source.windows.IsRoot() || target.windows.IsRoot())
        return Fail(ERROR_ACCESS_DENIED);
    return MoveHostItem(source.host, target.host, flags, progress);
}

BOOL MoveHostItem(const HostLocation& source, const HostLocation& target, DWORD flags, CopyProgress& progress)
{
    struct stat item {};
    if (!ReadItemState(source, item))
        return FailWithErrno(errno, source);
    const bool isFolder = S_ISDIR(item.st_mode);
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (RenameLocal(source, target, replace, isFolder))
        return TRUE;
    if (GetLastError() != ERROR_NOT_SAME_DEVICE || (flags & MOVEFILE_COPY_ALLOWED) == 0)
        return FALSE;
    return MoveAcrossDevices(source, target, replace, item, progress);
}
