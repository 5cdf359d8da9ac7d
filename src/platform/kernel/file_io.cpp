// CreateFileW and reading, writing and closing handles.
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "errors.h"
#include "files.h"
#include "handle_table.h"
#include "host_errors.h"
#include "platform/net/net_seam.h"
#include "threads.h"
#include "windows_path.h"

namespace {

// Holds either a host descriptor or a network file; each constructor sets only one. ReadFile and
// WriteFile choose their path by whether net is set.
class FileObject final : public KernelObject {
public:
    explicit FileObject(int fd) : fd(fd) {}
    explicit FileObject(std::unique_ptr<NetFile> net) : net(std::move(net)) {}
    ~FileObject() override
    {
        // fd stays -1 for a network file, so only a real descriptor is closed.
        if (fd >= 0)
            ::close(fd);
    }

    int fd = -1;
    std::unique_ptr<NetFile> net;
};

int OpenFlags(DWORD access)
{
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    // With neither bit set the file opens read-only: access 0 gives O_RDONLY.
    return read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
}

// Opens without blocking and without truncating, so that a FIFO or device is recognised
// and refused before anything happens to it; only a regular file is then truncated.
HANDLE OpenLocal(const std::string& host, DWORD access, DWORD disposition)
{
    const int base = OpenFlags(access) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool existed = true;
    int fd = -1;
    switch (disposition) {
    case CREATE_NEW:
        fd = ::open(host.c_str(), base | O_CREAT | O_EXCL, 0666);
        existed = false;
        break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING:
        fd = ::open(host.c_str(), base);
        break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // Tries to open the file first, and creates it exclusively only when it is missing. If
        // another process creates it in between, EEXIST sends the loop round to open it. If it is
        // deleted again, open fails with ENOENT and the loop retries, for at most 8 attempts.
        for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
            fd = ::open(host.c_str(), base);
            if (fd >= 0 || errno != ENOENT)
                break;
            fd = ::open(host.c_str(), base | O_CREAT | O_EXCL, 0666);
            existed = false;
            if (fd < 0 && errno != EEXIST)
                break; // EEXIST: created meanwhile, open it instead
            if (fd < 0)
                existed = true;
        }
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (fd < 0) {
        // With O_EXCL, EEXIST means an existing file blocked the creation. ENOENT under CREATE_NEW
        // means a folder on the way is missing, since the name itself would have been created.
        if (errno == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else if (errno == ENOENT && disposition == CREATE_NEW)
            SetLastError(ERROR_PATH_NOT_FOUND);
        else
            FailWithErrno(errno, host);
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_unique<FileObject>(fd);
    struct stat item {};
    // file already owns fd, so returning here closes it; anything but a regular file is refused.
    if (::fstat(fd, &item) != 0 || !S_ISREG(item.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Only a file that already existed is truncated; a file just created is empty anyway.
    const bool truncate = existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        FailWithErrno(errno, host);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = AddHandle(std::move(file));
    // Windows reports an existing file that was opened or overwritten this way.
    SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                         : ERROR_SUCCESS);
    return handle;
}

} // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD desiredAccess, DWORD, void*, DWORD creationDisposition, DWORD, HANDLE)
{
    ResolvedPath file;
    if (!ResolvePath(path, file))
        return INVALID_HANDLE_VALUE;
    // Share paths go to the network backend, whose error code is passed on as it is.
    if (file.unc()) {
        std::unique_ptr<NetFile> net;
        const DWORD error = CurrentNetBackend()->OpenFile(file.windows.text, desiredAccess, creationDisposition, net);
        if (error != ERROR_SUCCESS) {
            SetLastError(error);
            return INVALID_HANDLE_VALUE;
        }
        return AddHandle(std::make_unique<FileObject>(std::move(net)));
    }
    // A drive root is never opened as a file.
    if (file.windows.IsRoot()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return OpenLocal(file.host, desiredAccess, creationDisposition);
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void*)
{
    WaitAtPauseGate();
    auto* file = LookUpHandleAs<FileObject>(handle);
    // *read is zeroed before any failure, so a failed call reports 0 bytes.
    if (read)
        *read = 0;
    if (!file)
        return FALSE;
    if (file->net) {
        std::size_t got = 0;
        if (const DWORD error = file->net->Read(buffer, toRead, got); error != ERROR_SUCCESS)
            return Fail(error);
        if (read)
            *read = static_cast<DWORD>(got);
        return TRUE;
    }
    // Retries when a signal interrupts the read; a count of 0 means end of file and still returns
    // TRUE.
    ssize_t got;
    do
        got = ::read(file->fd, buffer, toRead);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return Fail(ErrorFromErrno(errno));
    if (read)
        *read = static_cast<DWORD>(got);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD toWrite, DWORD* written, void*)
{
    WaitAtPauseGate();
    auto* file = LookUpHandleAs<FileObject>(handle);
    if (written)
        *written = 0;
    if (!file)
        return FALSE;
    const char* bytes = static_cast<const char*>(buffer);
    DWORD done = 0;
    // Loops until every byte is written, because write and the network backend may each take fewer
    // bytes than asked.
    while (done < toWrite) {
        std::size_t step = 0;
        if (file->net) {
            if (const DWORD error = file->net->Write(bytes + done, toWrite - done, step); error != ERROR_SUCCESS)
                return Fail(error);
            // A network write that takes nothing would loop forever, so it is reported as a full
            // disk.
            if (step == 0)
                return Fail(ERROR_DISK_FULL);
        } else {
            const ssize_t put = ::write(file->fd, bytes + done, toWrite - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return Fail(ErrorFromErrno(errno));
            step = static_cast<std::size_t>(put);
        }
        done += static_cast<DWORD>(step);
        // written is updated after each step, so a later failure still reports the bytes already
        // written.
        if (written)
            *written = done;
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE object)
{
    // The predicate accepts every kind of object, so any handle in the table can be closed here.
    return RemoveHandle(object, [](KernelObject*) { return true; }) ? TRUE : FALSE;
}
