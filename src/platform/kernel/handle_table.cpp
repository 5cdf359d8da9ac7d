#include "handle_table.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "errors.h"

namespace {

std::mutex tableLock;
std::unordered_map<std::uintptr_t, std::unique_ptr<KernelObject>> objects;
// Ids are multiples of 4 from 0x100 and never reused, so neither NULL nor
// INVALID_HANDLE_VALUE nor a closed handle can name a live object.
std::uintptr_t nextId = 0x100;

} // namespace

HANDLE AddHandle(std::unique_ptr<KernelObject> object)
{
    std::lock_guard lock(tableLock);
    const std::uintptr_t id = nextId;
    nextId += 4;
    objects.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

KernelObject* LookUpHandle(HANDLE handle)
{
    std::lock_guard lock(tableLock);
    const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == objects.end() ? nullptr : found->second.get();
}

void SetLastErrorInvalidHandle()
{
    SetLastError(ERROR_INVALID_HANDLE);
}

bool RemoveHandle(HANDLE handle, bool (*isRightKind)(KernelObject*))
{
    std::unique_ptr<KernelObject> removed; // destroyed outside the lock: closing may block
    {
        std::lock_guard lock(tableLock);
        const auto found = objects.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == objects.end() || !isRightKind(found->second.get())) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        removed = std::move(found->second);
        objects.erase(found);
    }
    return true;
}
