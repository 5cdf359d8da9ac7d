#include "smb_access.h"

#include <cerrno>

#include "platform/kernel/errors.h"
#include "platform/net/net_enum.h"
#include "smb_credentials.h"
#include "smb_keyring.h"

namespace {

// \\server\share\ of a path, or \\server\ when it names no share.
std::u16string ShareRootOf(std::u16string_view path)
{
    std::size_t end = path.find(u'\\', 2);
    if (end != std::u16string_view::npos)
        end = path.find(u'\\', end + 1);
    std::u16string root(path.substr(0, end));
    root += u'\\';
    return root;
}

bool NamesAShare(std::u16string_view path)
{
    const std::size_t serverEnd = path.find(u'\\', 2);
    return serverEnd != std::u16string_view::npos && serverEnd + 1 < path.size();
}

// The errno of opening the share (or the server's list of shares) itself.
int OpenRootError(std::u16string_view path)
{
    const std::string url = SmbUrl(ShareRootOf(path));
    SmbSession session(ServerOfPath(path));
    SMBCCTX* context = session.context();
    if (!context)
        return ENOMEM;
    SMBCFILE* folder = smbc_getFunctionOpendir(context)(context, url.c_str());
    if (!folder)
        return errno;
    smbc_getFunctionClosedir(context)(context, folder);
    return 0;
}

bool Refused(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

DWORD SmbError(int error)
{
    switch (error) {
    // libsmbclient answers a server name it cannot resolve with EINVAL, and one it cannot
    // reach with the socket's error.
    case EINVAL:
    case ENETUNREACH:
    case EHOSTUNREACH:
        return ERROR_BAD_NETPATH;
    // The server dropped the connection under a request.
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
    case ENOTCONN:
        return ERROR_NETNAME_DELETED;
    // A file that another client holds open.
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    case EIO:
        return ERROR_UNEXP_NET_ERR;
    default: {
        const DWORD local = ErrorFromErrno(error);
        return local == ERROR_GEN_FAILURE ? ERROR_UNEXP_NET_ERR : local;
    }
    }
}

DWORD CallServer(std::u16string_view path, SmbMissing missing, const std::function<int(SMBCCTX*)>& call)
{
    const std::u16string server(ServerOfPath(path));
    bool reconnected = false;
    for (bool retry = false;; retry = true) {
        // What this attempt signs in with, to tell a refusal of it from an answer that
        // another request's question brought meanwhile.
        SmbCredentials given;
        const bool hadCredentials = FindSmbCredentials(server, given);
        int error;
        {
            SmbSession session(server);
            SMBCCTX* context = session.context();
            error = context ? call(context) : ENOMEM;
            // A server that restarted since we last spoke leaves a dead connection in the
            // cache; the request gets one fresh connection before it counts as lost.
            if (!reconnected && SmbError(error) == ERROR_NETNAME_DELETED) {
                reconnected = true;
                smbc_getFunctionPurgeCachedServers(context)(context);
                error = call(context);
            }
        }
        if (error == ENOENT) {
            // The share itself may be what is missing.
            if (!NamesAShare(path))
                return ERROR_BAD_NETPATH;
            if (OpenRootError(path) == ENOENT)
                return ERROR_BAD_NET_NAME;
            return missing == SmbMissing::file ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
        }
        if (!Refused(error))
            return SmbError(error);
        // Told apart from an item the account may not touch: the share (or the server's
        // list of shares) itself turns us away.
        if (!Refused(OpenRootError(path)))
            return ERROR_ACCESS_DENIED;
        const auto question = LockSmbCredentialsQuestion(server);
        if (SmbCredentials now; FindSmbCredentials(server, now) != hadCredentials || (hadCredentials && now != given))
            continue; // another request's question was answered meanwhile: that answer first
        if (hadCredentials && given.remember) {
            // A remembered password that no longer works is not offered again.
            ForgetRememberedSmbCredentials(server);
        } else if (!hadCredentials && FirstKeyringLookUp(server)) {
            if (SmbCredentials remembered; FindRememberedSmbCredentials(server, remembered)) {
                remembered.remember = true;
                StoreSmbCredentials(server, remembered);
                continue;
            }
        }
        SmbCredentials answer = given;
        answer.password.clear();
        if (const DWORD asked = AskSmbCredentials(server, retry || hadCredentials, answer); asked != ERROR_SUCCESS)
            return asked == ERROR_ACCESS_DENIED && hadCredentials ? ERROR_LOGON_FAILURE : asked;
        StoreSmbCredentials(server, answer);
        if (answer.remember)
            RememberSmbCredentials(server, answer);
    }
}
