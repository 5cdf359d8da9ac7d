// A real smbd on loopback for network tests: a private configuration in a temporary
// folder (every state folder there too), a free port above 1024, NetBIOS off, a guest
// share "pub" and a share "priv" for the running user with a password. Stopped by the
// pids of smbd and of the samba-dcerpcd helper it starts, never by name.
#pragma once

#include <string>

class SmbServer {
public:
    ~SmbServer();

    // Starts the server; on failure `missing` says what this machine lacks.
    bool Start(std::string& missing);
    // Starts it again on the same port and folders after Stop().
    bool Restart();
    void Stop();

    unsigned short Port() const { return port; }
    std::string ShareFolder(const std::string& share) const { return root + "/" + share; }
    const std::string& User() const { return user; }
    static constexpr const char* password = "tarnwick-secret";

private:
    bool Launch();

    std::string root;
    std::string config;
    std::string user;
    unsigned short port = 0;
    int smbdPid = -1;
};

// A port on 127.0.0.1 that nothing listens on right now.
unsigned short FreeLoopbackPort();

// The one server of a test process, started on first use and stopped at exit; once it
// runs, the SMB backend is registered and reaches it (the backend reads its port once).
struct ProcessSmbServer {
    SmbServer server;
    bool started = false;
    std::string missing;
};
ProcessSmbServer& SharedSmbServer();
