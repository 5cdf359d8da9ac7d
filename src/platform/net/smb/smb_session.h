// One libsmbclient context per server, and the lock every call to that server runs under.
//
// Each server has its own context and its own connections, so a server that never
// answers holds up only the requests to itself, each for at most the request time-out
// (smbRequestTimeoutMs, for connecting and for each answer). Calls to one server take
// turns: a context serves one thread at a time. The library keeps its scratch memory per
// thread once the loader installs its thread hooks (smb_library.cpp), which is what lets
// two contexts work at once. No call waits for a user: credentials are asked for outside
// the session (smb_access.h), so a question never holds up other workers.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include <libsmbclient.h>

inline constexpr int smbRequestTimeoutMs = 10000;

// The SMB port: 445, unless TARNWICK_SMB_PORT names another (a server on a high port,
// as tests run one).
unsigned short SmbPort();

// True when libsmbclient keeps its scratch memory per thread (smb_library.cpp), so that
// contexts may work at once; without that, every call of the process takes turns.
bool SmbCallsMayOverlap();

class SmbSession {
public:
    // `server` is the bare server name, compared A-Z folded; the empty name is the
    // network itself, whose browse service lists the servers.
    explicit SmbSession(std::u16string_view server);
    SmbSession(const SmbSession&) = delete;
    SmbSession& operator=(const SmbSession&) = delete;

    SMBCCTX* context() const { return context_; }

private:
    std::unique_lock<std::mutex> lock_;
    std::unique_lock<std::mutex> processLock_;
    SMBCCTX* context_;
};

// Closes every server's idle connections, so that the next request signs in afresh with
// the credentials known then (tests, and a user who signs out).
void CloseSmbConnections();

// smb://server/share/dir/name for \\server\share\dir\name (the share and what follows
// optional), every byte outside the plain URL characters percent-encoded.
std::string SmbUrl(std::u16string_view uncPath);
