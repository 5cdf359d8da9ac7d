// The process's one libsmbclient context, and the lock every call into it runs under.
//
// Debian's libsmbclient is built without its thread hooks: the scratch memory of each call
// and the connection cache are process globals, so two threads inside the library at once
// would corrupt each other. Every call therefore runs inside an SmbSession, which holds one
// mutex. In return the context's connection cache serves every thread: a listing reuses the
// connection that a copy opened. No call waits for a user: credentials are asked for
// outside the session (smb_access.h), so a question never holds up other workers.
//
// Every request has a bounded time-out (smbRequestTimeoutMs), for connecting and for each
// answer, so a server that stops answering holds the lock at most that long per call.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include <libsmbclient.h>

inline constexpr int smbRequestTimeoutMs = 10000;

// The SMB port: 445, unless TARNWICK_SMB_PORT names another (a server on a high port,
// as tests run one).
unsigned short SmbPort();

class SmbSession {
public:
    SmbSession();
    SmbSession(const SmbSession&) = delete;
    SmbSession& operator=(const SmbSession&) = delete;

    SMBCCTX* context() const { return context_; }

private:
    std::unique_lock<std::mutex> lock_;
    SMBCCTX* context_;
};

// smb://server/share/dir/name for \\server\share\dir\name (the share and what follows
// optional), every byte outside the plain URL characters percent-encoded.
std::string SmbUrl(std::u16string_view uncPath);
