// The network backend over SMB (libsmbclient): \\server\share\... paths, the servers the
// network announces and the shares of a server.
#pragma once

#include "platform/net/net_seam.h"

class SmbBackend final : public NetBackend {
public:
    DWORD ListFolder(std::u16string_view folder, std::vector<NetEntry>& entries) override;
    DWORD GetEntry(std::u16string_view path, NetEntry& entry) override;
    DWORD SetReadOnly(std::u16string_view path, bool readOnly) override;
    DWORD CreateFolder(std::u16string_view path) override;
    DWORD RemoveFolder(std::u16string_view path) override;
    DWORD DeleteFile(std::u16string_view path) override;
    DWORD Rename(std::u16string_view from, std::u16string_view to, bool replace) override;
    DWORD OpenFile(std::u16string_view path, DWORD access, DWORD disposition, std::unique_ptr<NetFile>& file) override;
    DWORD GetDiskSpace(std::u16string_view path, ULONGLONG& freeToCaller, ULONGLONG& total,
                       ULONGLONG& totalFree) override;
    DWORD GetVolumeInfo(std::u16string_view root, std::u16string& label, std::u16string& fileSystem) override;
    DWORD SetLastWriteTime(std::u16string_view path, const FILETIME& lastWrite) override;
    DWORD EnumerateServers(std::vector<std::u16string>& servers) override;
    DWORD EnumerateShares(std::u16string_view server, std::vector<NetShare>& shares) override;
};

// Makes SMB the backend of every later network call.
void RegisterSmbBackend();
