/*
 * Holds the process-wide network backend in an atomic shared_ptr. It starts with a backend that
 * refuses everything with ERROR_BAD_NETPATH, and falls back to that backend whenever null is
 * registered. CurrentNetBackend hands out a shared_ptr copy, so a backend replaced by
 * RegisterNetBackend stays alive until every call in progress has released it.
 */
#include "net_seam.h"

#include <atomic>

namespace {

// Until a network backend is registered, no network path can be reached.
class UnreachableNetwork final : public NetBackend {
public:
    DWORD ListFolder(std::u16string_view, std::vector<NetEntry>&) override { return ERROR_BAD_NETPATH; }
    DWORD GetEntry(std::u16string_view, NetEntry&) override { return ERROR_BAD_NETPATH; }
    DWORD SetReadOnly(std::u16string_view, bool) override { return ERROR_BAD_NETPATH; }
    DWORD CreateFolder(std::u16string_view) override { return ERROR_BAD_NETPATH; }
    DWORD RemoveFolder(std::u16string_view) override { return ERROR_BAD_NETPATH; }
    DWORD DeleteFile(std::u16string_view) override { return ERROR_BAD_NETPATH; }
    DWORD Rename(std::u16string_view, std::u16string_view, bool) override { return ERROR_BAD_NETPATH; }
    DWORD OpenFile(std::u16string_view, DWORD, DWORD, std::unique_ptr<NetFile>&) override { return ERROR_BAD_NETPATH; }
    DWORD GetDiskSpace(std::u16string_view, ULONGLONG&, ULONGLONG&, ULONGLONG&) override { return ERROR_BAD_NETPATH; }
    DWORD GetVolumeInfo(std::u16string_view, std::u16string&, std::u16string&) override { return ERROR_BAD_NETPATH; }
};

std::shared_ptr<NetBackend> DefaultBackend()
{
    // One shared instance, created on first use, serves as the default both at start and after a
    // null registration.
    static const std::shared_ptr<NetBackend> unreachable = std::make_shared<UnreachableNetwork>();
    return unreachable;
}

std::atomic<std::shared_ptr<NetBackend>>& Registered()
{
    static std::atomic<std::shared_ptr<NetBackend>> backend{DefaultBackend()};
    return backend;
}

} // namespace

void RegisterNetBackend(std::shared_ptr<NetBackend> backend)
{
    // Null restores the refusing default instead of storing an empty pointer, so CurrentNetBackend
    // never returns null.
    Registered().store(backend ? std::move(backend) : DefaultBackend());
}

std::shared_ptr<NetBackend> CurrentNetBackend()
{
    return Registered().load();
}
