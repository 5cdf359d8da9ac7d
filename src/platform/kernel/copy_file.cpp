// CopyFileExW and the host copy machinery it shares with cross-device moves.
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "file_info.h"
#include "files.h"
#include "host_copy.h"
#include "host_errors.h"
#include "net_copy.h"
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

mode_t ProcessUmask() {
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
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    int get() const { return fd; }
    // Closing can report a late write error (network file systems): it must be checked.
    int Close() {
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
    explicit TemporaryFile(std::string path) : path(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept) ::unlink(path.c_str());
    }
    const std::string& Path() const { return path; }
    void Keep() { kept = true; }

private:
    std::string path;
    bool kept = false;
};

// Copies `size` bytes: copy_file_range where the kernel can, plain reads and writes where
// it cannot (across some file systems, or files it refuses).
BOOL CopyContent(int from, int to, ULONGLONG size, const std::string& target, CopyProgress& progress) {
    if (size > firstChunk) ::posix_fadvise(from, 0, 0, POSIX_FADV_SEQUENTIAL);
    ULONGLONG done = 0;
    bool inKernel = true;
    std::size_t chunk = firstChunk;
    std::unique_ptr<char[]> buffer;
    while (done < size) {
        const auto started = std::chrono::steady_clock::now();
        ssize_t copied = -1;
        if (inKernel) {
            copied = ::copy_file_range(from, nullptr, to, nullptr, chunk, 0);
            if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS ||
                               errno == EBADF)) {
                inKernel = false;  // not between these two files: plain reads and writes instead
                continue;
            }
        } else {
            if (!buffer) buffer.reset(new char[bufferedChunkSize]);
            copied = ::read(from, buffer.get(), bufferedChunkSize);
            for (ssize_t written = 0; copied > 0 && written < copied;) {
                const ssize_t step = ::write(to, buffer.get() + written, static_cast<std::size_t>(copied - written));
                if (step < 0 && errno == EINTR) continue;
                if (step <= 0) {
                    copied = -1;
                    break;
                }
                written += step;
            }
        }
        if (copied < 0) {
            if (errno == EINTR) continue;
            return FailWithErrno(errno, target);
        }
        if (copied == 0) break;  // the source shrank meanwhile
        done += static_cast<ULONGLONG>(copied);
        if (!progress.Advance(static_cast<ULONGLONG>(copied))) return FALSE;
        const auto took = std::chrono::steady_clock::now() - started;
        if (took < briskChunk && chunk < largestChunk) chunk *= 2;
        else if (took > slowChunk && chunk > firstChunk) chunk /= 2;
    }
    return TRUE;
}

BOOL CopyLink(const std::string& source, const std::string& target, const HostCopyOptions& options) {
    std::string destination(PATH_MAX, '\0');
    const ssize_t length = ::readlink(source.c_str(), destination.data(), destination.size());
    if (length < 0) return FailWithErrno(errno, source);
    destination.resize(static_cast<std::size_t>(length));
    TemporaryFile temporary(TemporarySibling(target));
    if (::symlink(destination.c_str(), temporary.Path().c_str()) != 0) return FailWithErrno(errno, target);
    temporary.Keep();
    return PlaceHostItem(temporary.Path(), target, options.replace, ERROR_FILE_EXISTS);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

// Gives an unnamed file (O_TMPFILE) the target's name. A replace goes through a hidden
// sibling and a rename, so the old file is swapped whole for the new one.
int LinkUnnamed(int fd, const std::string& name) {
    // Naming the file by its descriptor needs a capability that not every user has; the
    // /proc form does the same for anyone, at the price of a longer lookup.
    static std::atomic<bool> emptyPathWorks{true};
    if (emptyPathWorks.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM) return errno;
        struct stat existing {};
        if (errno == ENOENT && ::stat(FolderOf(name).c_str(), &existing) != 0) return ENOENT;
        emptyPathWorks.store(false, std::memory_order_relaxed);
    }
    char procPath[32];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, procPath, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

BOOL LinkIntoPlace(int fd, const std::string& target, bool replace, const struct stat& source) {
    const int error = LinkUnnamed(fd, target);
    if (error == 0) return TRUE;
    if (error != EEXIST) return Fail(error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
    if (!replace) return Fail(ERROR_FILE_EXISTS);
    const std::string temporary = TemporarySibling(target);
    if (const int failed = LinkUnnamed(fd, temporary); failed != 0) return FailWithErrno(failed, target);
    return PlaceHostItem(temporary, target, true, ERROR_FILE_EXISTS, &source);
}

BOOL CopyRegularFile(const std::string& source, const struct statx& item, const std::string& target,
                     const HostCopyOptions& options, CopyProgress& progress) {
    // O_NONBLOCK: should the item have been swapped for a FIFO since it was looked at,
    // the open still returns at once and the type check below refuses it.
    FileDescriptor from(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (from.get() < 0) return FailWithErrno(errno, source);
    struct stat opened {};
    if (::fstat(from.get(), &opened) != 0) return FailWithErrno(errno, source);
    if (!S_ISREG(opened.st_mode) || opened.st_ino != item.stx_ino) return Fail(ERROR_ACCESS_DENIED);

    // The copy keeps the permission bits (so a read-only file stays read-only), never the
    // set-id bits; the owner may always write the new file while filling it.
    const mode_t wanted = opened.st_mode & 0777;
    const mode_t createMode = wanted | S_IRUSR | S_IWUSR;
    // The new file has no name until it is complete: a cancel, a failure or a crash leaves
    // nothing behind. File systems without unnamed files get a hidden sibling instead.
    FileDescriptor to(::open(FolderOf(target).c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, createMode));
    std::optional<TemporaryFile> temporary;
    if (to.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        temporary.emplace(TemporarySibling(target));
        to = FileDescriptor(::open(temporary->Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode));
        if (to.get() < 0) return FailWithErrno(errno, target);
    }

    if (!progress.Start(static_cast<ULONGLONG>(opened.st_size))) return FALSE;
    if (!CopyContent(from.get(), to.get(), static_cast<ULONGLONG>(opened.st_size), target, progress)) return FALSE;

    const struct timespec times[2] = {opened.st_atim, opened.st_mtim};
    if (::futimens(to.get(), times) != 0) return FailWithErrno(errno, target);
    if ((createMode & ~ProcessUmask()) != wanted && ::fchmod(to.get(), wanted) != 0) return FailWithErrno(errno, target);
    if (options.durable && ::fdatasync(to.get()) != 0) return FailWithErrno(errno, target);
    if (!temporary) return LinkIntoPlace(to.get(), target, options.replace, opened);
    if (to.Close() != 0) return FailWithErrno(errno, target);
    temporary->Keep();
    return PlaceHostItem(temporary->Path(), target, options.replace, ERROR_FILE_EXISTS, &opened);
}

}  // namespace

std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    char name[48];
    static const unsigned process = static_cast<unsigned>(::getpid());
    std::snprintf(name, sizeof name, ".tw-%x-%x.part", process, counter.fetch_add(1));
    return name;
}

std::string TemporarySibling(const std::string& target) {
    return target.substr(0, target.find_last_of('/') + 1) + TemporaryName();
}

BOOL PlaceHostItem(const std::string& temporary, const std::string& target, bool replace, DWORD existsError,
                   const struct stat* source) {
    auto fail = [&](DWORD code) {
        ::unlink(temporary.c_str());
        return Fail(code);
    };
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return TRUE;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {  // a file system without RENAME_NOREPLACE
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return TRUE;
        }
        error = errno;
    }
    if (error != EEXIST) {
        const DWORD code = ErrorFromErrnoForPath(error, target);
        return fail(code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : code);
    }
    if (!replace) return fail(existsError);
    // Replace only a file the owner may write: a folder or a read-only file stays, as on Windows.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0) return fail(ErrorFromErrno(errno));
    if (source && existing.st_dev == source->st_dev && existing.st_ino == source->st_ino)
        return fail(ERROR_SHARING_VIOLATION);  // a file copied onto itself
    if (S_ISDIR(existing.st_mode) || (!S_ISLNK(existing.st_mode) && (existing.st_mode & S_IWUSR) == 0))
        return fail(ERROR_ACCESS_DENIED);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL CopyHostItem(const std::string& source, const std::string& target, const HostCopyOptions& options,
                  CopyProgress& progress) {
    struct statx item {};
    if (::statx(AT_FDCWD, source.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO, &item) != 0)
        return FailWithErrno(errno, source);
    if (S_ISLNK(item.stx_mode)) return CopyLink(source, target, options);
    if (!S_ISREG(item.stx_mode)) return Fail(ERROR_ACCESS_DENIED);  // folders, sockets, FIFOs, devices
    return CopyRegularFile(source, item, target, options, progress);
}

BOOL CopyHostTree(const std::string& source, const std::string& target, CopyProgress& progress) {
    struct stat folder {};
    if (::lstat(source.c_str(), &folder) != 0) return FailWithErrno(errno, source);
    if (::mkdir(target.c_str(), (folder.st_mode & 0777) | S_IRWXU) != 0) return FailWithErrno(errno, target);
    auto undo = [&] {
        const DWORD error = GetLastError();
        RemoveHostTree(target);
        return Fail(error);
    };
    DIR* dir = ::opendir(source.c_str());
    if (!dir) {
        SetLastError(ErrorFromErrno(errno));
        return undo();
    }
    std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
    HostCopyOptions options;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string from = source + "/" + name;
        const std::string to = target + "/" + name;
        struct stat item {};
        if (::lstat(from.c_str(), &item) != 0) {
            if (errno == ENOENT) continue;  // removed while we copied
            SetLastError(ErrorFromErrno(errno));
            return undo();
        }
        BOOL copied = TRUE;
        if (S_ISDIR(item.st_mode)) copied = CopyHostTree(from, to, progress);
        else if (S_ISFIFO(item.st_mode)) copied = ::mkfifo(to.c_str(), item.st_mode & 0777) == 0 || FailWithErrno(errno, to);
        else copied = CopyHostItem(from, to, options, progress);
        if (!copied) return undo();
    }
    if (::chmod(target.c_str(), folder.st_mode & 07777) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return undo();
    }
    const struct timespec times[2] = {folder.st_atim, folder.st_mtim};
    ::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return TRUE;
}

BOOL RemoveHostTree(const std::string& path) {
    struct stat item {};
    if (::lstat(path.c_str(), &item) != 0) return errno == ENOENT ? TRUE : FailWithErrno(errno, path);
    if (!S_ISDIR(item.st_mode)) return ::unlink(path.c_str()) == 0 ? TRUE : FailWithErrno(errno, path);
    // A read-only folder cannot lose its entries; it is going anyway.
    if ((item.st_mode & S_IRWXU) != S_IRWXU) ::chmod(path.c_str(), item.st_mode | S_IRWXU);
    if (DIR* dir = ::opendir(path.c_str())) {
        std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            if (!RemoveHostTree(path + "/" + name)) return FALSE;
        }
    }
    return ::rmdir(path.c_str()) == 0 ? TRUE : FailWithErrno(errno, path);
}

BOOL CopyFileExW(LPCWSTR existing, LPCWSTR newName, LPPROGRESS_ROUTINE progressRoutine, void* data, BOOL* cancel,
                 DWORD copyFlags) {
    ResolvedPath source, target;
    if (!ResolvePath(existing, source) || !ResolvePath(newName, target)) return FALSE;
    CopyProgress progress(progressRoutine, data, cancel);
    HostCopyOptions options;
    options.replace = (copyFlags & COPY_FILE_FAIL_IF_EXISTS) == 0;
    if (source.unc() || target.unc()) return CopyThroughStreams(source, target, options, progress);
    if (source.windows.IsRoot() || target.windows.IsRoot()) return Fail(ERROR_ACCESS_DENIED);
    return CopyHostItem(source.host, target.host, options, progress);
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR newName, BOOL failIfExists) {
    return CopyFileExW(existing, newName, nullptr, nullptr, nullptr, failIfExists ? COPY_FILE_FAIL_IF_EXISTS : 0);
}
