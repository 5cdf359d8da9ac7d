// libsmbclient, loaded on the first network request instead of when the program starts.
//
// The library brings about a hundred Samba libraries with it, and loading them took longer
// than all the rest of start-up, for a program most people open on local folders. So the
// backend is not linked to it: the functions it calls are defined here and forward to the
// library, which the first of them loads. Every call but smbc_new_context takes the context
// that one made, so the library is always there by then.
#include <libsmbclient.h>

#include "platform/net/smb/lazy_library.h"

namespace {

void* Library()
{
    static void* const library = ::dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
    return library;
}

} // namespace

// The library's own definition of `name`.
#define TW_SMB_REAL(name) TW_LIBRARY_FUNCTION(Library(), name)

extern "C" {

SMBCCTX* smbc_new_context(void)
{
    // Without the library there is no network: the backend then fails every request.
    return Library() ? TW_SMB_REAL(smbc_new_context)() : nullptr;
}

int smbc_free_context(SMBCCTX* context, int shutdownContext)
{
    return TW_SMB_REAL(smbc_free_context)(context, shutdownContext);
}

SMBCCTX* smbc_init_context(SMBCCTX* context)
{
    return TW_SMB_REAL(smbc_init_context)(context);
}

void smbc_setDebug(SMBCCTX* c, int debug)
{
    TW_SMB_REAL(smbc_setDebug)(c, debug);
}

void smbc_setPort(SMBCCTX* c, uint16_t port)
{
    TW_SMB_REAL(smbc_setPort)(c, port);
}

void smbc_setTimeout(SMBCCTX* c, int timeout)
{
    TW_SMB_REAL(smbc_setTimeout)(c, timeout);
}

void smbc_setFunctionAuthDataWithContext(SMBCCTX* c, smbc_get_auth_data_with_context_fn fn)
{
    TW_SMB_REAL(smbc_setFunctionAuthDataWithContext)(c, fn);
}

void smbc_setOptionUseKerberos(SMBCCTX* c, smbc_bool b)
{
    TW_SMB_REAL(smbc_setOptionUseKerberos)(c, b);
}

// The operations, each read from the context.
#define TW_SMB_GETTER(type, name)                                                                                      \
    type name(SMBCCTX* c)                                                                                              \
    {                                                                                                                  \
        return TW_SMB_REAL(name)(c);                                                                                   \
    }

TW_SMB_GETTER(smbc_open_fn, smbc_getFunctionOpen)
TW_SMB_GETTER(smbc_read_fn, smbc_getFunctionRead)
TW_SMB_GETTER(smbc_write_fn, smbc_getFunctionWrite)
TW_SMB_GETTER(smbc_close_fn, smbc_getFunctionClose)
TW_SMB_GETTER(smbc_fstat_fn, smbc_getFunctionFstat)
TW_SMB_GETTER(smbc_stat_fn, smbc_getFunctionStat)
TW_SMB_GETTER(smbc_statvfs_fn, smbc_getFunctionStatVFS)
TW_SMB_GETTER(smbc_opendir_fn, smbc_getFunctionOpendir)
TW_SMB_GETTER(smbc_readdir_fn, smbc_getFunctionReaddir)
TW_SMB_GETTER(smbc_readdirplus_fn, smbc_getFunctionReaddirPlus)
TW_SMB_GETTER(smbc_closedir_fn, smbc_getFunctionClosedir)
TW_SMB_GETTER(smbc_mkdir_fn, smbc_getFunctionMkdir)
TW_SMB_GETTER(smbc_rmdir_fn, smbc_getFunctionRmdir)
TW_SMB_GETTER(smbc_unlink_fn, smbc_getFunctionUnlink)
TW_SMB_GETTER(smbc_rename_fn, smbc_getFunctionRename)
TW_SMB_GETTER(smbc_getxattr_fn, smbc_getFunctionGetxattr)
TW_SMB_GETTER(smbc_setxattr_fn, smbc_getFunctionSetxattr)
TW_SMB_GETTER(smbc_utimes_fn, smbc_getFunctionUtimes)
TW_SMB_GETTER(smbc_purge_cached_fn, smbc_getFunctionPurgeCachedServers)

} // extern "C"
