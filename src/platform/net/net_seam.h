// The one seam through which the kernel layer reaches network paths.
//
// Every kernel call given a path that starts with two backslashes (\\server\share\...)
// is answered by the registered backend, so the program's file, listing and copy code
// works on shares exactly as on local drives. Paths reach the backend resolved: absolute,
// single backslashes, "." and ".." folded, the share root written "\\server\share\".
// Every operation returns a Windows error code, ERROR_SUCCESS (0) on success.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net_enum.h"
#include "platform/base/win_types.h"

struct NetEntry {
    std::u16string name;
    DWORD attributes = 0; // FILE_ATTRIBUTE_* as the kernel layer reports them
    ULONGLONG size = 0;
    FILETIME creationTime;
    FILETIME lastAccessTime;
    FILETIME lastWriteTime;
};

// An open file on a share; closed when destroyed.
class NetFile {
public:
    virtual ~NetFile() = default;
    virtual DWORD Read(void* buffer, std::size_t size, std::size_t& read) = 0;
    virtual DWORD Write(const void* buffer, std::size_t size, std::size_t& written) = 0;
};

class NetBackend {
public:
    virtual ~NetBackend() = default;

    // The entries of a folder, without "." and "..".
    virtual DWORD ListFolder(std::u16string_view folder, std::vector<NetEntry>& entries) = 0;
    virtual DWORD GetEntry(std::u16string_view path, NetEntry& entry) = 0;
    virtual DWORD SetReadOnly(std::u16string_view path, bool readOnly) = 0;
    virtual DWORD CreateFolder(std::u16string_view path) = 0;
    virtual DWORD RemoveFolder(std::u16string_view path) = 0;
    virtual DWORD DeleteFile(std::u16string_view path) = 0;
    // Never replaces an existing item unless `replace` is set (and then only a file).
    virtual DWORD Rename(std::u16string_view from, std::u16string_view to, bool replace) = 0;
    // `access` and `disposition` carry the CreateFileW values (GENERIC_*, CREATE_NEW, ...).
    virtual DWORD OpenFile(std::u16string_view path, DWORD access, DWORD disposition,
                           std::unique_ptr<NetFile>& file) = 0;
    virtual DWORD GetDiskSpace(std::u16string_view path, ULONGLONG& freeToCaller, ULONGLONG& total,
                               ULONGLONG& totalFree) = 0;
    virtual DWORD GetVolumeInfo(std::u16string_view root, std::u16string& label, std::u16string& fileSystem) = 0;
    // Copies onto a share keep their source's modification time where the backend can set it.
    virtual DWORD SetLastWriteTime(std::u16string_view /*path*/, const FILETIME& /*lastWrite*/)
    {
        return ERROR_NOT_SUPPORTED;
    }
    // The servers that announce themselves on the network; none is a success.
    virtual DWORD EnumerateServers(std::vector<std::u16string>& /*servers*/) { return ERROR_BAD_NETPATH; }
    // `server` is the bare name. Every share, of every type; callers pick the disk shares.
    virtual DWORD EnumerateShares(std::u16string_view /*server*/, std::vector<NetShare>& /*shares*/)
    {
        return ERROR_BAD_NETPATH;
    }
};

// Installs the backend for all later calls; nullptr puts back the default, which fails
// every request with ERROR_BAD_NETPATH.
void RegisterNetBackend(std::shared_ptr<NetBackend> backend);
std::shared_ptr<NetBackend> CurrentNetBackend();
