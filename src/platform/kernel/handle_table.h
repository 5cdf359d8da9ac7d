// The one table behind every HANDLE of the layer: files, searches, change notifications
// and threads. A handle is an id, never a pointer, so a stale or forged handle is refused
// with ERROR_INVALID_HANDLE instead of touching freed memory.
#pragma once

#include <memory>

#include "platform/base/win_types.h"

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

HANDLE AddHandle(std::unique_ptr<KernelObject> object);

// The object behind `handle`, or nullptr. The caller may use it until the handle is
// closed; closing a handle that another thread is still using is a caller error, as on
// Windows.
KernelObject* LookUpHandle(HANDLE handle);
void SetLastErrorInvalidHandle();

// The object behind `handle` if it is a T, else nullptr with ERROR_INVALID_HANDLE set.
template <typename T>
T* LookUpHandleAs(HANDLE handle)
{
    T* object = dynamic_cast<T*>(LookUpHandle(handle));
    if (!object)
        SetLastErrorInvalidHandle();
    return object;
}

// Removes and destroys the object; false (ERROR_INVALID_HANDLE) for an unknown handle or
// one that `isRightKind` refuses.
bool RemoveHandle(HANDLE handle, bool (*isRightKind)(KernelObject*));

template <typename T>
bool RemoveHandleOf(HANDLE handle)
{
    return RemoveHandle(handle, [](KernelObject* object) { return dynamic_cast<T*>(object) != nullptr; });
}

// Objects that WaitForSingleObject can wait on: change notifications and threads.
class WaitableObject : public KernelObject {
public:
    // WAIT_OBJECT_0 when signalled within `milliseconds` (INFINITE waits for ever),
    // WAIT_TIMEOUT otherwise.
    virtual DWORD Wait(DWORD milliseconds) = 0;
};
