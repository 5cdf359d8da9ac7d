#include "smb_session.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <memory>
#include <vector>

#include "platform/base/name_compare.h"
#include "platform/kernel/host_path.h"
#include "smb_credentials.h"

namespace {

void CopyField(const std::u16string& text, char* buffer, int size)
{
    const std::string bytes = Utf16ToUtf8(text);
    if (size <= 0)
        return;
    // Truncates to size-1 bytes and always terminates: with size 4, "admin" becomes "adm". A size
    // of zero or less writes nothing.
    const std::size_t length = std::min(bytes.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, bytes.data(), length);
    buffer[length] = '\0';
}

// libsmbclient asks for the credentials of each new connection. It only reads what the
// user already gave; an empty user name is the guest account, tried first everywhere.
void ProvideCredentials(SMBCCTX*, const char* server, const char*, char* domain, int domainSize, char* user,
                        int userSize, char* password, int passwordSize)
{
    SmbCredentials credentials;
    // With nothing known for the server, user and password are cleared, and the domain is left as
    // the library filled it.
    if (!FindSmbCredentials(Utf8ToUtf16(server), credentials)) {
        CopyField({}, user, userSize);
        CopyField({}, password, passwordSize);
        return;
    }
    CopyField(credentials.user, user, userSize);
    CopyField(credentials.password, password, passwordSize);
    // An empty domain keeps the library's value rather than blanking it.
    if (!credentials.domain.empty())
        CopyField(credentials.domain, domain, domainSize);
}

SMBCCTX* CreateContext()
{
    // A server that closes its socket while we write must fail that call, not end the
    // program, and the library does not ask for that itself.
    struct sigaction current {};
    // Only a default SIGPIPE action is replaced, so a handler installed elsewhere in the program
    // stays.
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGPIPE, SIG_IGN);

    SMBCCTX* context = smbc_new_context();
    if (!context)
        return nullptr;
    smbc_setDebug(context, 0);
    smbc_setPort(context, SmbPort());
    smbc_setTimeout(context, smbRequestTimeoutMs);
    smbc_setFunctionAuthDataWithContext(context, ProvideCredentials);
    smbc_setOptionUseKerberos(context, false);
    // A context that fails to initialize is freed and reported as null.
    if (!smbc_init_context(context)) {
        smbc_free_context(context, 1);
        return nullptr;
    }
    return context;
}

// A server's context, made by its first request under the server's lock and kept for
// the process: its connections are the cache every later call to that server reuses.
struct ServerContext {
    std::u16string server;
    std::mutex lock;
    SMBCCTX* context = nullptr;
    bool made = false;
};

std::mutex registryLock;
std::vector<std::unique_ptr<ServerContext>> servers;

ServerContext& ContextOf(std::u16string_view server)
{
    std::lock_guard guard(registryLock);
    for (const auto& known : servers) {
        if (EqualFolded(known->server, server))
            return *known;
    }
    // Entries are never removed and each one sits behind a unique_ptr, so references returned here
    // stay valid when the vector grows.
    servers.push_back(std::make_unique<ServerContext>());
    servers.back()->server = std::u16string(server);
    return *servers.back();
}

} // namespace

unsigned short SmbPort()
{
    if (const char* setting = std::getenv("TARNWICK_SMB_PORT"); setting && *setting) {
        char* end = nullptr;
        const long port = std::strtol(setting, &end, 10);
        // Trailing characters and out-of-range values are rejected: "4450x", "0" and "70000" all
        // fall back to 445.
        if (*end == '\0' && port > 0 && port <= 65535)
            return static_cast<unsigned short>(port);
    }
    return 445;
}

SmbSession::SmbSession(std::u16string_view server)
{
    static std::mutex processLock;
    ServerContext& entry = ContextOf(server);
    // The server's lock is always taken before the process lock, one order for every session.
    lock_ = std::unique_lock(entry.lock);
    if (!SmbCallsMayOverlap())
        processLock_ = std::unique_lock(processLock);
    if (!entry.made) {
        entry.context = CreateContext();
        // made is set even when creation fails, so a null context is kept and later sessions get
        // null without retrying.
        entry.made = true;
    }
    context_ = entry.context;
}

void CloseSmbConnections()
{
    std::vector<std::u16string> names;
    {
        // Names are copied and registryLock is released before any session opens. SmbSession takes
        // registryLock again through ContextOf, and std::mutex is not recursive.
        std::lock_guard guard(registryLock);
        for (const auto& known : servers)
            names.push_back(known->server);
    }
    for (const std::u16string& name : names) {
        SmbSession session(name);
        if (SMBCCTX* context = session.context())
            smbc_getFunctionPurgeCachedServers(context)(context);
    }
}

std::string SmbUrl(std::u16string_view uncPath)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string url = "smb://";
    std::u16string_view rest = uncPath;
    // Leading backslashes are dropped, so "\\srv" and "srv" both start the URL with srv.
    while (!rest.empty() && rest.front() == u'\\')
        rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(u'\\'), rest.size());
        for (const unsigned char c : EncodeHostName(rest.substr(0, end))) {
            // Bytes outside this unreserved set are percent-encoded, so a space byte 0x20 becomes
            // "%20". Each backslash between components becomes '/'.
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~') {
                url += static_cast<char>(c);
            } else {
                url += '%';
                url += hex[c >> 4];
                url += hex[c & 15];
            }
        }
        rest.remove_prefix(end);
        if (!rest.empty()) {
            rest.remove_prefix(1);
            url += '/';
        }
    }
    return url;
}
