// CopyFileExW and the host copy machinery it shares with cross-device moves.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "file_info.h"
#include "files.h"
#include "folder_names.h"
#include "host_copy.h"
#include "host_errors.h"
#include "net_copy.h"
#include "stale_temporaries.h"
#include "windows_path.h"

namespace {

// A chunk is the unit of progress, cancel and pause. It starts at a size that any disk
// copies quickly and grows while chunks finish fast, so that a cancel or a pause takes
// hold within a fraction of a second on a slow USB stick while a fast disk is not held
// up by thousands of calls.
constexpr std::size_t firstChunk = 4u << 20;
constexpr std::size_t largestChunk = 256u << 20;
constexpr auto briskChunk = std::chrono::milliseconds(50);
constexpr auto slowChunk = std::chrono::milliseconds(250);
constexpr std::size_t bufferedChunkSize = 1024 * 1024;

mode_t ProcessUmask()
{
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string key;
        while (status >> key) {
            if (key == "Umask:") {
                unsigned value = 022;
                status >> std::oct >> value;
                return static_cast<mode_t>(value);
            }
        }
        return static_cast<mode_t>(022);
    }();
    return mask;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    // Closing can report a late write error (network file systems): it must be checked.
    int Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

// Removes the temporary sibling unless the copy reached its destination name.
class TemporaryFile {
public:
    explicit TemporaryFile(HostLocation location) : location(std::move(location)) {}
    ~TemporaryFile()
    {
        if (!kept)
            ::unlinkat(location.folder, location.name.c_str(), 0);
    }
    const HostLocation& Location() const { return location; }
    void Keep() { kept = true; }

private:
    HostLocation location;
    bool kept = false;
};

// The errors with which the kernel refuses a way of copying between two files, rather
// than failing the copy itself.
bool NotBetweenTheseFiles(int error)
{
    return error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS || error == EBADF;
}

// Copies `size` bytes: copy_file_range where the kernel can; across file systems that it
// refuses, sendfile, which still copies page to page inside the kernel; plain reads and
// writes where neither works.
BOOL CopyContent(int from, int to, ULONGLONG size, const HostLocation& target, CopyProgress& progress)
{
    if (size > firstChunk)
        ::posix_fadvise(from, 0, 0, POSIX_FADV_SEQUENTIAL);
    ULONGLONG done = 0;
    enum class Way { CopyRange, SendFile, ReadWrite } way = Way::CopyRange;
    std::size_t chunk = firstChunk;
    std::unique_ptr<char[]> buffer;
    while (done < size) {
        const auto started = std::chrono::steady_clock::now();
        ssize_t copied = -1;
        if (way == Way::CopyRange) {
            copied = ::copy_file_range(from, nullptr, to, nullptr, chunk, 0);
            if (copied < 0 && NotBetweenTheseFiles(errno)) {
                way = Way::SendFile;
                continue;
            }
        } else if (way == Way::SendFile) {
            copied = ::sendfile(to, from, nullptr, chunk);
            if (copied < 0 && NotBetweenTheseFiles(errno)) {
                way = Way::ReadWrite;
                continue;
            }
        } else {
            if (!buffer)
                buffer.reset(new char[bufferedChunkSize]);
            copied = ::read(from, buffer.get(), bufferedChunkSize);
            for (ssize_t written = 0; copied > 0 && written < copied;) {
                const ssize_t step = ::write(to, buffer.get() + written, static_cast<std::size_t>(copied - written));
                if (step < 0 && errno == EINTR)
                    continue;
                if (step <= 0) {
                    copied = -1;
                    break;
                }
                written += step;
            }
        }
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            return FailWithErrno(errno, target);
        }
        if (copied == 0)
            break; // the source shrank meanwhile
        done += static_cast<ULONGLONG>(copied);
        if (!progress.Advance(static_cast<ULONGLONG>(copied)))
            return FALSE;
        const auto took = std::chrono::steady_clock::now() - started;
        if (took < briskChunk && chunk < largestChunk)
            chunk *= 2;
        else if (took > slowChunk && chunk > firstChunk)
            chunk /= 2;
    }
    return TRUE;
}

BOOL CopyLink(const HostLocation& source, const HostLocation& target, const HostCopyOptions& options)
{
    std::string destination(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(source.folder, source.name.c_str(), destination.data(), destination.size());
    if (length < 0)
        return FailWithErrno(errno, source);
    destination.resize(static_cast<std::size_t>(length));
    TemporaryFile temporary(TemporarySibling(target));
    const HostLocation& made = temporary.Location();
    if (::symlinkat(destination.c_str(), made.folder, made.name.c_str()) != 0)
        return FailWithErrno(errno, target);
    temporary.Keep();
    return PlaceHostItem(made, target, options.replace, ERROR_FILE_EXISTS);
}

// Gives an unnamed file (O_TMPFILE) the target's name. A replace goes through a hidden
// sibling and a rename, so the old file is swapped whole for the new one.
int LinkUnnamed(int fd, const HostLocation& name)
{
    // Naming the file by its descriptor needs a capability that not every user has; the
    // /proc form does the same for anyone, at the price of a longer lookup.
    static std::atomic<bool> emptyPathWorks{true};
    if (emptyPathWorks.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", name.folder, name.name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM)
            return errno;
        struct stat existing {};
        if (errno == ENOENT && ::fstatat(name.folder, name.FolderPart().c_str(), &existing, 0) != 0)
            return ENOENT;
        emptyPathWorks.store(false, std::memory_order_relaxed);
    }
    char procPath[32];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, procPath, name.folder, name.name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

BOOL LinkIntoPlace(int fd, const HostLocation& target, bool replace, const struct stat& source)
{
    const int error = LinkUnnamed(fd, target);
    if (error == 0)
        return TRUE;
    if (error != EEXIST)
        return Fail(error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
    if (!replace)
        return Fail(ERROR_FILE_EXISTS);
    const HostLocation temporary = TemporarySibling(target);
    if (const int failed = LinkUnnamed(fd, temporary); failed != 0)
        return FailWithErrno(failed, target);
    return PlaceHostItem(temporary, target, true, ERROR_FILE_EXISTS, &source);
}

// Whether the file opened at `source` is the one that was looked at. A listing's inode can
// differ from the file's own where something is mounted over the name or a layered file
// system numbers its listing apart; then the item now at the name must be the one opened.
bool IsTheFileLookedAt(const HostLocation& source, const struct stat& opened, ino_t lookedAt, bool listed)
{
    if (opened.st_ino == lookedAt)
        return true;
    struct statx now {};
    return listed && ::statx(source.folder, source.name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO, &now) == 0 &&
           now.stx_ino == opened.st_ino;
}

// `lookedAt` is the inode of the regular file found at `source`: just now, or, when
// `listed`, in a listing of its folder a while ago.
BOOL CopyRegularFile(const HostLocation& source, ino_t lookedAt, bool listed, const HostLocation& target,
                     const HostCopyOptions& options, CopyProgress& progress)
{
    // O_NONBLOCK: should the item have been swapped for a FIFO since it was looked at,
    // the open still returns at once and the type check below refuses it.
    FileDescriptor from(
        ::openat(source.folder, source.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (from.get() < 0) {
        // A file that has become a link since it was listed is copied as the link it is now.
        if (listed && errno == ELOOP)
            return CopyHostItem(source, target, options, progress);
        return FailWithErrno(errno, source);
    }
    struct stat opened {};
    if (::fstat(from.get(), &opened) != 0)
        return FailWithErrno(errno, source);
    if (!S_ISREG(opened.st_mode) || !IsTheFileLookedAt(source, opened, lookedAt, listed))
        return Fail(ERROR_ACCESS_DENIED);

    // The copy keeps the permission bits (so a read-only file stays read-only), never the
    // set-id bits; the owner may always write the new file while filling it.
    const mode_t wanted = opened.st_mode & 0777;
    const mode_t createMode = wanted | S_IRUSR | S_IWUSR;
    // The new file has no name until it is complete: a cancel, a failure or a crash leaves
    // nothing behind. File systems without unnamed files get a hidden sibling instead.
    FileDescriptor to(
        ::openat(target.folder, target.FolderPart().c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, createMode));
    std::optional<TemporaryFile> temporary;
    if (to.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        temporary.emplace(TemporarySibling(target));
        const HostLocation& made = temporary->Location();
        to = FileDescriptor(
            ::openat(made.folder, made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
        if (to.get() < 0)
            return FailWithErrno(errno, target);
    }

    if (!progress.Start(static_cast<ULONGLONG>(opened.st_size)))
        return FALSE;
    if (!CopyContent(from.get(), to.get(), static_cast<ULONGLONG>(opened.st_size), target, progress))
        return FALSE;

    const struct timespec times[2] = {opened.st_atim, opened.st_mtim};
    if (::futimens(to.get(), times) != 0)
        return FailWithErrno(errno, target);
    if ((createMode & ~ProcessUmask()) != wanted && ::fchmod(to.get(), wanted) != 0)
        return FailWithErrno(errno, target);
    if (options.durable && ::fdatasync(to.get()) != 0)
        return FailWithErrno(errno, target);
    if (!temporary)
        return LinkIntoPlace(to.get(), target, options.replace, opened);
    if (to.Close() != 0)
        return FailWithErrno(errno, target);
    temporary->Keep();
    return PlaceHostItem(temporary->Location(), target, options.replace, ERROR_FILE_EXISTS, &opened);
}

int OpenFolderAt(const HostLocation& folder)
{
    return ::openat(folder.folder, folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

std::string TemporaryName()
{
    static std::atomic<unsigned> counter{0};
    char name[48];
    static const unsigned process = static_cast<unsigned>(::getpid());
    std::snprintf(name, sizeof name, ".tw-%x-%x.part", process, counter.fetch_add(1));
    return name;
}

pid_t TemporaryNameOwner(std::string_view name)
{
    constexpr std::string_view prefix = ".tw-", suffix = ".part";
    if (!name.starts_with(prefix) || !name.ends_with(suffix))
        return 0;
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = name.find('-');
    const auto isHex = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 8 &&
               digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !isHex(name.substr(0, dash)) || !isHex(name.substr(dash + 1)))
        return 0;
    const unsigned long process = std::stoul(std::string(name.substr(0, dash)), nullptr, 16);
    return process > 0 && process <= 0x7fffffff ? static_cast<pid_t>(process) : 0;
}

HostLocation TemporarySibling(const HostLocation& target)
{
    RemoveStaleTemporariesOnceBeside(target);
    return target.Sibling(TemporaryName());
}

BOOL PlaceHostItem(const HostLocation& temporary, const HostLocation& target, bool replace, DWORD existsError,
                   const struct stat* source)
{
    auto fail = [&](DWORD code) {
        ::unlinkat(temporary.folder, temporary.name.c_str(), 0);
        return Fail(code);
    };
    const char* from = temporary.name.c_str();
    const char* to = target.name.c_str();
    if (::renameat2(temporary.folder, from, target.folder, to, RENAME_NOREPLACE) == 0)
        return TRUE;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) { // a file system without RENAME_NOREPLACE
        if (::linkat(temporary.folder, from, target.folder, to, 0) == 0) {
            ::unlinkat(temporary.folder, from, 0);
            return TRUE;
        }
        error = errno;
    }
    if (error != EEXIST) {
        const DWORD code = ErrorFromErrnoForPath(error, target);
        return fail(code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : code);
    }
    if (!replace)
        return fail(existsError);
    // Replace only a file the owner may write: a folder or a read-only file stays, as on Windows.
    struct stat existing {};
    if (::fstatat(target.folder, to, &existing, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(ErrorFromErrno(errno));
    if (source && existing.st_dev == source->st_dev && existing.st_ino == source->st_ino)
        return fail(ERROR_SHARING_VIOLATION); // a file copied onto itself
    if (S_ISDIR(existing.st_mode) || (!S_ISLNK(existing.st_mode) && (existing.st_mode & S_IWUSR) == 0))
        return fail(ERROR_ACCESS_DENIED);
    if (::renameat(temporary.folder, from, target.folder, to) != 0)
        return fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL CopyHostItem(const HostLocation& source, const HostLocation& target, const HostCopyOptions& options,
                  CopyProgress& progress)
{
    struct statx item {};
    if (::statx(source.folder, source.name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO, &item) != 0)
        return FailWithErrno(errno, source);
    if (S_ISLNK(item.stx_mode))
        return CopyLink(source, target, options);
    if (!S_ISREG(item.stx_mode))
        return Fail(ERROR_ACCESS_DENIED); // folders, sockets, FIFOs, devices
    return CopyRegularFile(source, item.stx_ino, false, target, options, progress);
}

BOOL CopyListedHostFile(const HostLocation& source, ino_t listedInode, const HostLocation& target,
                        const HostCopyOptions& options, CopyProgress& progress)
{
    return CopyRegularFile(source, listedInode, true, target, options, progress);
}

bool ReadItemState(const HostLocation& item, struct stat& state)
{
    return ::fstatat(item.folder, item.name.c_str(), &state, AT_SYMLINK_NOFOLLOW) == 0;
}

bool IsUnchanged(const HostLocation& item, const struct stat& before)
{
    struct stat now {};
    const auto same = [](const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return ReadItemState(item, now) && now.st_dev == before.st_dev && now.st_ino == before.st_ino &&
           now.st_size == before.st_size && same(now.st_mtim, before.st_mtim) && same(now.st_ctim, before.st_ctim);
}

BOOL CopyHostTree(const HostLocation& source, const HostLocation& target, CopyProgress& progress, CopiedItems& copied)
{
    FileDescriptor from(OpenFolderAt(source));
    struct stat folder {};
    if (from.get() < 0 || ::fstat(from.get(), &folder) != 0)
        return FailWithErrno(errno, source);
    if (::mkdirat(target.folder, target.name.c_str(), (folder.st_mode & 0777) | S_IRWXU) != 0)
        return FailWithErrno(errno, target);
    auto undo = [&] {
        const DWORD error = GetLastError();
        RemoveHostTree(target);
        return Fail(error);
    };
    FileDescriptor to(OpenFolderAt(target));
    if (to.get() < 0) {
        SetLastError(ErrorFromErrno(errno));
        return undo();
    }
    HostCopyOptions options;
    FolderNames names(from.get());
    while (const char* name = names.Next()) {
        const HostLocation child(from.get(), name);
        const HostLocation copy(to.get(), name);
        struct stat item {};
        if (!ReadItemState(child, item)) {
            if (errno == ENOENT)
                continue; // removed while we copied
            SetLastError(ErrorFromErrno(errno));
            return undo();
        }
        BOOL done = TRUE;
        if (S_ISDIR(item.st_mode))
            done = CopyHostTree(child, copy, progress, copied);
        else if (S_ISFIFO(item.st_mode))
            done = ::mkfifoat(to.get(), name, item.st_mode & 0777) == 0 || FailWithErrno(errno, copy);
        else
            done = CopyHostItem(child, copy, options, progress);
        if (!done)
            return undo();
        if (!S_ISDIR(item.st_mode))
            copied.emplace(std::make_pair(item.st_dev, item.st_ino), item);
    }
    if (GetLastError() != ERROR_NO_MORE_FILES)
        return undo();
    if (::fchmod(to.get(), folder.st_mode & 07777) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return undo();
    }
    const struct timespec times[2] = {folder.st_atim, folder.st_mtim};
    ::futimens(to.get(), times);
    return TRUE;
}

BOOL RemoveHostTree(const HostLocation& tree, const CopiedItems* onlyCopied)
{
    struct stat item {};
    if (!ReadItemState(tree, item))
        return errno == ENOENT ? TRUE : FailWithErrno(errno, tree);
    const auto unchangedSinceCopied = [&](const HostLocation& entry, const struct stat& state) {
        if (!onlyCopied)
            return true;
        const auto before = onlyCopied->find(std::make_pair(state.st_dev, state.st_ino));
        return before != onlyCopied->end() && IsUnchanged(entry, before->second);
    };
    if (!S_ISDIR(item.st_mode)) {
        if (!unchangedSinceCopied(tree, item))
            return Fail(ERROR_SHARING_VIOLATION);
        return ::unlinkat(tree.folder, tree.name.c_str(), 0) == 0 ? TRUE : FailWithErrno(errno, tree);
    }
    FileDescriptor folder(OpenFolderAt(tree));
    if (folder.get() < 0)
        return FailWithErrno(errno, tree);
    // Entries can only leave a folder its owner may write; should anything stay, the
    // folder gets its own permissions back.
    const bool openedUp = (item.st_mode & S_IRWXU) != S_IRWXU && ::fchmod(folder.get(), item.st_mode | S_IRWXU) == 0;
    BOOL removed = TRUE;
    DWORD error = ERROR_SUCCESS;
    FolderNames names(folder.get());
    while (const char* name = names.Next()) {
        if (!RemoveHostTree(HostLocation(folder.get(), name), onlyCopied)) {
            removed = FALSE;
            if (error == ERROR_SUCCESS)
                error = GetLastError();
        }
    }
    if (removed && ::unlinkat(tree.folder, tree.name.c_str(), AT_REMOVEDIR) != 0) {
        removed = FALSE;
        error = ErrorFromErrno(errno);
    }
    if (!removed && openedUp)
        ::fchmod(folder.get(), item.st_mode & 07777);
    return removed ? TRUE : Fail(error);
}

BOOL CopyFileExW(LPCWSTR existing, LPCWSTR newName, LPPROGRESS_ROUTINE progressRoutine, void* data, BOOL* cancel,
                 DWORD copyFlags)
{
    ResolvedPath source, target;
    if (!ResolvePath(existing, source) || !ResolvePath(newName, target))
        return FALSE;
    CopyProgress progress(progressRoutine, data, cancel);
    HostCopyOptions options;
    options.replace = (copyFlags & COPY_FILE_FAIL_IF_EXISTS) == 0;
    if (source.unc() || target.unc())
        return CopyThroughStreams(source, target, options, progress);
    if (source.windows.IsRoot() || target.windows.IsRoot())
        return Fail(ERROR_ACCESS_DENIED);
    return CopyHostItem(source.host, target.host, options, progress);
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR newName, BOOL failIfExists)
{
    return CopyFileExW(existing, newName, nullptr, nullptr, nullptr, failIfExists ? COPY_FILE_FAIL_IF_EXISTS : 0);
}
