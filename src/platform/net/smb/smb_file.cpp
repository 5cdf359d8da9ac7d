/*
 * Forwards reads, writes and the final close of an open share file to libsmbclient, each under an
 * SmbSession for the file's server, so every call runs on that server's context and while holding
 * its lock.
 */
#include "smb_file.h"

#include <cerrno>

#include <sys/stat.h>

#include "smb_access.h"

SmbFile::~SmbFile()
{
    SmbSession session(server_);
    smbc_getFunctionClose(session.context())(session.context(), file_);
}

DWORD SmbFile::Read(void* buffer, std::size_t size, std::size_t& read)
{
    SmbSession session(server_);
    const ssize_t got = smbc_getFunctionRead(session.context())(session.context(), file_, buffer, size);
    // On failure `read` is left untouched, and errno is turned into the returned error.
    if (got < 0)
        return SmbError(errno);
    read = static_cast<std::size_t>(got);
    return ERROR_SUCCESS;
}

DWORD SmbFile::Write(const void* buffer, std::size_t size, std::size_t& written)
{
    SmbSession session(server_);
    const ssize_t put = smbc_getFunctionWrite(session.context())(session.context(), file_, buffer, size);
    if (put < 0)
        return SmbError(errno);
    written = static_cast<std::size_t>(put);
    return ERROR_SUCCESS;
}
