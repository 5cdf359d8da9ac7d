// Folder change notification over inotify.
#include "change_notify.h"

#include <cerrno>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "errors.h"
#include "handle_table.h"
#include "host_errors.h"
#include "windows_path.h"

namespace {

uint32_t InotifyMask(DWORD filter)
{
    uint32_t mask = IN_DELETE_SELF | IN_MOVE_SELF; // the watched folder itself going away
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (filter & FILE_NOTIFY_CHANGE_ATTRIBUTES)
        mask |= IN_ATTRIB;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
        mask |= IN_MODIFY | IN_CLOSE_WRITE;
    return mask;
}

// Signalled from the first event until FindNextChangeNotification, as a Windows change
// handle is; events that arrive after the re-arm signal it again.
class ChangeWatch final : public WaitableObject {
public:
    explicit ChangeWatch(int fd) : fd(fd) {}
    ~ChangeWatch() override { ::close(fd); }

    DWORD Wait(DWORD milliseconds) override
    {
        if (signalled)
            return WAIT_OBJECT_0;
        pollfd ready{fd, POLLIN, 0};
        const int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 0x7FFFFFFF));
        int result;
        do
            result = ::poll(&ready, 1, timeout);
        while (result < 0 && errno == EINTR);
        if (result > 0)
            signalled = true;
        return signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }

    void Rearm()
    {
        alignas(inotify_event) char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        signalled = false;
    }

private:
    int fd;
    bool signalled = false;
};

} // namespace

HANDLE FindFirstChangeNotificationW(LPCWSTR path, BOOL watchSubtree, DWORD notifyFilter)
{
    ResolvedPath folder;
    if (!ResolvePath(path, folder))
        return INVALID_HANDLE_VALUE;
    // Network folders cannot be watched, and watching a whole tree would take one watch
    // per folder; neither is asked for by the program, so both are refused plainly.
    if (folder.unc() || watchSubtree) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    if (::inotify_add_watch(fd, folder.host.c_str(), InotifyMask(notifyFilter) | IN_ONLYDIR) < 0) {
        const int error = errno;
        ::close(fd);
        FailWithErrno(error, folder.host);
        return INVALID_HANDLE_VALUE;
    }
    return AddHandle(std::make_unique<ChangeWatch>(fd));
}

BOOL FindNextChangeNotification(HANDLE change)
{
    auto* watch = LookUpHandleAs<ChangeWatch>(change);
    if (!watch)
        return FALSE;
    watch->Rearm();
    return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE change)
{
    return RemoveHandleOf<ChangeWatch>(change) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    auto* waitable = LookUpHandleAs<WaitableObject>(object);
    if (!waitable)
        return WAIT_FAILED;
    return waitable->Wait(milliseconds);
}
