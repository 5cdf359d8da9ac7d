// An open file on a share.
#pragma once

#include "platform/net/net_seam.h"
#include "smb_session.h"

class SmbFile final : public NetFile {
public:
    explicit SmbFile(SMBCFILE* file) : file_(file) {}
    ~SmbFile() override;
    DWORD Read(void* buffer, std::size_t size, std::size_t& read) override;
    DWORD Write(const void* buffer, std::size_t size, std::size_t& written) override;
    DWORD GetSize(ULONGLONG& size) override;

private:
    SMBCFILE* file_;
};
