// libsmbclient, loaded on the first network request instead of when the program starts.
//
// The library brings about a hundred Samba libraries with it, and loading them took longer
// than all the rest of start-up, for a program most people open on local folders. So the
// backend is not linked to it: the functions it calls are defined here and forward to the
// library, which the first of them loads. Every call but smbc_new_context takes the context
// that one made, so the library is always there by then.
#include <cstdio>

#include <pthread.h>

#include <libsmbclient.h>

#include "platform/net/smb/lazy_library.h"
#include "platform/net/smb/smb_session.h"

namespace {

// The thread hooks of the Samba utility library that libsmbclient is built on, laid out
// as its exported smb_thread_set_functions reads them in Samba 4 (checked against 4.17's
// code: get_tls is the seventh pointer). Debian's libsmbclient does not export the call
// that installs the pthread ones, so we install our own: from then on the library keeps
// its per-call scratch memory per thread instead of in one global.
enum SambaLockType { sambaLock = 1, sambaUnlock = 2 };
struct SambaThreadHooks {
    int (*createMutex)(const char* name, void** mutex, const char* location);
    void (*destroyMutex)(void* mutex, const char* location);
    int (*lockMutex)(void* mutex, SambaLockType type, const char* location);
    int (*createTls)(const char* name, void** key, const char* location);
    void (*destroyTls)(void** key, const char* location);
    int (*setTls)(void* key, const void* value, const char* location);
    void* (*getTls)(void* key, const char* location);
};

const SambaThreadHooks pthreadHooks = {
    [](const char*, void** mutex, const char*) {
        auto* made = new pthread_mutex_t;
        pthread_mutex_init(made, nullptr);
        *mutex = made;
        return 0;
    },
    [](void* mutex, const char*) {
        pthread_mutex_destroy(static_cast<pthread_mutex_t*>(mutex));
        delete static_cast<pthread_mutex_t*>(mutex);
    },
    [](void* mutex, SambaLockType type, const char*) {
        auto* held = static_cast<pthread_mutex_t*>(mutex);
        return type == sambaUnlock ? pthread_mutex_unlock(held) : pthread_mutex_lock(held);
    },
    [](const char*, void** key, const char*) {
        auto* made = new pthread_key_t;
        if (const int error = pthread_key_create(made, nullptr); error != 0) {
            delete made;
            return error;
        }
        *key = made;
        return 0;
    },
    [](void** key, const char*) {
        if (*key) {
            pthread_key_delete(*static_cast<pthread_key_t*>(*key));
            delete static_cast<pthread_key_t*>(*key);
            *key = nullptr;
        }
    },
    [](void* key, const void* value, const char*) {
        return pthread_setspecific(*static_cast<pthread_key_t*>(key), value);
    },
    // The library asks for its scratch memory before the first call has made the key.
    [](void* key, const char*) { return key ? pthread_getspecific(*static_cast<pthread_key_t*>(key)) : nullptr; },
};

// Samba 4.17 and later within Samba 4: the versions whose hook layout we know.
bool KnownHookLayout(const char* version)
{
    unsigned major = 0, minor = 0;
    return std::sscanf(version, "%u.%u", &major, &minor) == 2 && major == 4 && minor >= 17;
}

struct LoadedLibrary {
    void* handle = nullptr;
    bool threadHooks = false;
};

// The hooks go in before the first call into the library, which is the last moment they
// can: its scratch memory is set up, per thread or global, by the first call that needs it.
const LoadedLibrary& Loaded()
{
    static const LoadedLibrary loaded = [] {
        LoadedLibrary library;
        library.handle = ::dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library.handle)
            return library;
        using Version = const char* (*)();
        const auto version = reinterpret_cast<Version>(::dlsym(library.handle, "smbc_version"));
        if (!version || !KnownHookLayout(version()))
            return library;
        using SetHooks = int (*)(const SambaThreadHooks*);
        if (const auto setHooks = reinterpret_cast<SetHooks>(::dlsym(library.handle, "smb_thread_set_functions")))
            library.threadHooks = setHooks(&pthreadHooks) == 0;
        return library;
    }();
    return loaded;
}

void* Library()
{
    return Loaded().handle;
}

} // namespace

bool SmbCallsMayOverlap()
{
    return Loaded().threadHooks;
}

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
