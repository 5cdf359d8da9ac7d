/*
 * Copies one file when either side is on a share. OpenSource opens the source as a LocalStream
 * over a file descriptor or as a NetStream over the network seam. CopyThroughStreams opens a
 * temporary beside the target in the same way, moves the bytes in 1 MiB chunks while reporting
 * progress, and then renames the temporary into place. Any failure or cancellation before that
 * rename goes through one discard path, which closes and deletes the temporary; a share temporary
 * that cannot be deleted is noted so that its removal can be tried again later.
 */
#include "net_copy.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "file_time.h"
#include "host_errors.h"
#include "partial_net_copies.h"
#include "platform/net/net_seam.h"

namespace {

constexpr std::size_t chunkSize = 1024 * 1024;
constexpr ULONGLONG unixEpochTicks = 116444736000000000ULL; // 1970-01-01 in FILETIME units

// Puts both ends of a copy behind one interface, so the copy loop does not need to know which side
// is local; Finish must succeed before the written data counts as complete.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual DWORD Read(void* buffer, std::size_t size, std::size_t& read) = 0;
    virtual DWORD Write(const void* buffer, std::size_t size) = 0;
    virtual DWORD Finish() { return ERROR_SUCCESS; }
    // Gives a written copy its source's modification time; only local files can here.
    virtual void SetLastWriteTime(const FILETIME&) {}
};

class LocalStream final : public ByteStream {
public:
    explicit LocalStream(int fd, bool durable = false) : fd(fd), durable(durable) {}
    // Closes the descriptor only when Finish has not already done so, as on a discarded copy.
    ~LocalStream() override
    {
        if (fd >= 0)
            ::close(fd);
    }
    DWORD Read(void* buffer, std::size_t size, std::size_t& read) override
    {
        ssize_t got;
        do
            got = ::read(fd, buffer, size);
        while (got < 0 && errno == EINTR);
        if (got < 0)
            return ErrorFromErrno(errno);
        read = static_cast<std::size_t>(got);
        return ERROR_SUCCESS;
    }
    DWORD Write(const void* buffer, std::size_t size) override
    {
        const char* bytes = static_cast<const char*>(buffer);
        while (size > 0) {
            const ssize_t put = ::write(fd, bytes, size);
            if (put < 0 && errno == EINTR)
                continue;
            // A write that takes no bytes is reported as a full disk, so the loop cannot spin
            // forever.
            if (put <= 0)
                return ErrorFromErrno(put < 0 ? errno : ENOSPC);
            bytes += put;
            size -= static_cast<std::size_t>(put);
        }
        return ERROR_SUCCESS;
    }
    void SetLastWriteTime(const FILETIME& lastWrite) override
    {
        const ULONGLONG ticks = FileTimeToU64(lastWrite);
        // FILETIME counts 100 ns ticks, and times before 1970 become 0. For example, 15,000,000
        // ticks past the epoch give 1 second and 5,000,000 × 100 = 500,000,000 ns. UTIME_OMIT
        // leaves the access time as it is.
        const ULONGLONG unixTicks = ticks > unixEpochTicks ? ticks - unixEpochTicks : 0;
        const struct timespec times[2] = {
            {0, UTIME_OMIT},
            {static_cast<time_t>(unixTicks / 10000000), static_cast<long>(unixTicks % 10000000) * 100}};
        ::futimens(fd, times);
    }
    DWORD Finish() override
    {
        // With durable set, the data reaches the disk before the close, and so before the
        // temporary is renamed over the target.
        if (durable && ::fdatasync(fd) != 0)
            return ErrorFromErrno(errno);
        // A close can report a write error held back until now; fd is cleared so that the
        // destructor does not close it a second time.
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno);
    }

private:
    int fd;
    bool durable;
};

class NetStream final : public ByteStream {
public:
    explicit NetStream(std::unique_ptr<NetFile> file) : file(std::move(file)) {}
    DWORD Read(void* buffer, std::size_t size, std::size_t& read) override { return file->Read(buffer, size, read); }
    DWORD Write(const void* buffer, std::size_t size) override
    {
        const char* bytes = static_cast<const char*>(buffer);
        while (size > 0) {
            std::size_t written = 0;
            if (const DWORD error = file->Write(bytes, size, written); error != ERROR_SUCCESS)
                return error;
            // Follows the same rule as LocalStream: a write that makes no progress means a full
            // disk.
            if (written == 0)
                return ERROR_DISK_FULL;
            bytes += written;
            size -= written;
        }
        return ERROR_SUCCESS;
    }
    DWORD Finish() override
    {
        // Destroying the NetFile closes it on the share.
        file.reset();
        return ERROR_SUCCESS;
    }

private:
    std::unique_ptr<NetFile> file;
};

DWORD OpenSource(const ResolvedPath& source, std::unique_ptr<ByteStream>& stream, ULONGLONG& size, FILETIME& lastWrite)
{
    if (source.unc()) {
        NetEntry entry;
        const auto backend = CurrentNetBackend();
        // The entry supplies the size for progress and the time given to the copy, and it lets
        // folders be turned away before any open.
        if (const DWORD error = backend->GetEntry(source.windows.text, entry); error != ERROR_SUCCESS)
            return error;
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
            return ERROR_ACCESS_DENIED;
        std::unique_ptr<NetFile> file;
        if (const DWORD error = backend->OpenFile(source.windows.text, GENERIC_READ, OPEN_EXISTING, file);
            error != ERROR_SUCCESS)
            return error;
        size = entry.size;
        lastWrite = entry.lastWriteTime;
        stream = std::make_unique<NetStream>(std::move(file));
        return ERROR_SUCCESS;
    }
    struct stat item {};
    if (::stat(source.host.c_str(), &item) != 0)
        return ErrorFromErrnoForPath(errno, source.host);
    if (!S_ISREG(item.st_mode))
        return ERROR_ACCESS_DENIED; // never open FIFOs or devices
    // The path may change between the stat and this open. O_NONBLOCK keeps a FIFO placed there in
    // the meantime from blocking the open, and the fstat below checks again what was really
    // opened.
    const int fd = ::open(source.host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return ErrorFromErrnoForPath(errno, source.host);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return ERROR_ACCESS_DENIED;
    }
    // Size and time come from the opened file, not from the earlier stat.
    size = static_cast<ULONGLONG>(opened.st_size);
    lastWrite = FileTimeFromUnix(opened.st_mtim.tv_sec, opened.st_mtim.tv_nsec);
    stream = std::make_unique<LocalStream>(fd);
    return ERROR_SUCCESS;
}

} // namespace

BOOL CopyThroughStreams(const ResolvedPath& source, const ResolvedPath& target, const HostCopyOptions& options,
                        CopyProgress& progress)
{
    std::unique_ptr<ByteStream> from;
    ULONGLONG size = 0;
    FILETIME lastWrite;
    if (const DWORD error = OpenSource(source, from, size, lastWrite); error != ERROR_SUCCESS)
        return Fail(error);

    const auto backend = CurrentNetBackend();
    std::unique_ptr<ByteStream> to;
    std::string hostTemporary;
    std::u16string netTemporary;
    if (target.unc()) {
        const std::string name = TemporaryName();
        netTemporary = target.windows.text.substr(0, target.windows.text.find_last_of(u'\\') + 1) +
                       std::u16string(name.begin(), name.end());
        std::unique_ptr<NetFile> file;
        if (const DWORD error = backend->OpenFile(netTemporary, GENERIC_WRITE, CREATE_NEW, file);
            error != ERROR_SUCCESS)
            return Fail(error);
        to = std::make_unique<NetStream>(std::move(file));
    } else {
        hostTemporary = TemporarySibling(target.host).name;
        // O_EXCL makes the open fail rather than reuse an existing file under that name; the umask
        // narrows the 0666 mode.
        const int fd = ::open(hostTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return FailWithErrno(errno, target.host);
        to = std::make_unique<LocalStream>(fd, options.durable);
    }
    // Closes the temporary before deleting it. A share temporary that cannot be deleted now has
    // its name noted for RemovePartialNetCopies.
    auto discard = [&](DWORD error) {
        to.reset();
        if (target.unc()) {
            if (backend->DeleteFile(netTemporary) != ERROR_SUCCESS)
                NotePartialNetCopy(netTemporary);
        } else
            ::unlink(hostTemporary.c_str());
        return Fail(error);
    };

    if (!progress.Start(size))
        return discard(ERROR_REQUEST_ABORTED);
    std::unique_ptr<char[]> buffer(new char[chunkSize]);
    for (;;) {
        std::size_t read = 0;
        if (const DWORD error = from->Read(buffer.get(), chunkSize, read); error != ERROR_SUCCESS)
            return discard(error);
        if (read == 0)
            break;
        if (const DWORD error = to->Write(buffer.get(), read); error != ERROR_SUCCESS)
            return discard(error);
        if (!progress.Advance(read))
            return discard(ERROR_REQUEST_ABORTED);
    }
    // Must come before Finish, which closes the local descriptor; NetStream keeps the base no-op,
    // so a share target gets its time after the rename.
    to->SetLastWriteTime(lastWrite);
    if (const DWORD error = to->Finish(); error != ERROR_SUCCESS)
        return discard(error);

    if (!target.unc())
        return PlaceHostItem(hostTemporary, target.host, options.replace, ERROR_FILE_EXISTS);
    DWORD error = backend->Rename(netTemporary, target.windows.text, options.replace);
    // Reports a refused overwrite with the same code that the local branch hands to PlaceHostItem.
    if (error == ERROR_ALREADY_EXISTS && !options.replace)
        error = ERROR_FILE_EXISTS;
    // A failed rename leaves the temporary behind, so it is discarded like any other failure.
    if (error != ERROR_SUCCESS)
        return discard(error);
    backend->SetLastWriteTime(target.windows.text, lastWrite); // a share that cannot keep it still has the copy
    return TRUE;
}
