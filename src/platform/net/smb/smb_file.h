// An open file on a share.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/net_seam.h"
#include "smb_session.h"

class SmbFile final : public NetFile {
public:
    // `server` is the server whose context opened `file`: only that context may use it.
    SmbFile(std::u16string_view server, SMBCFILE* file) : server_(server), file_(file) {}
    ~SmbFile() override;
    DWORD Read(void* buffer, std::size_t size, std::size_t& read) override;
    DWORD Write(const void* buffer, std::size_t size, std::size_t& written) override;

private:
    std::u16string server_;
    SMBCFILE* file_;
};
