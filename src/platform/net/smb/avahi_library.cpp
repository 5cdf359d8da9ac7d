// Avahi's client library, loaded by the first DNS-SD browse instead of when the program
// starts, as libsmbclient is (smb_library.cpp): start-up loads nothing that only the
// Network place uses, and a machine without the library still runs the program. The
// functions the browse calls are defined here and forward to the library.
// avahi_simple_poll_new comes first in every browse and loads it; without the library it
// fails, and the browse finds nothing.
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/simple-watch.h>

#include "platform/net/smb/lazy_library.h"

namespace {

// The simple poll lives in libavahi-common, which the client library loads with it;
// dlsym on the client's handle finds both.
void* Library()
{
    static void* const library = ::dlopen("libavahi-client.so.3", RTLD_NOW | RTLD_LOCAL);
    return library;
}

} // namespace

// The library's own definition of `name`.
#define TW_AVAHI_REAL(name) TW_LIBRARY_FUNCTION(Library(), name)

extern "C" {

AvahiSimplePoll* avahi_simple_poll_new(void)
{
    return Library() ? TW_AVAHI_REAL(avahi_simple_poll_new)() : nullptr;
}

void avahi_simple_poll_free(AvahiSimplePoll* s)
{
    TW_AVAHI_REAL(avahi_simple_poll_free)(s);
}

const AvahiPoll* avahi_simple_poll_get(AvahiSimplePoll* s)
{
    return TW_AVAHI_REAL(avahi_simple_poll_get)(s);
}

int avahi_simple_poll_iterate(AvahiSimplePoll* s, int sleep_time)
{
    return TW_AVAHI_REAL(avahi_simple_poll_iterate)(s, sleep_time);
}

AvahiClient* avahi_client_new(const AvahiPoll* poll_api, AvahiClientFlags flags, AvahiClientCallback callback,
                              void* userdata, int* error)
{
    return TW_AVAHI_REAL(avahi_client_new)(poll_api, flags, callback, userdata, error);
}

void avahi_client_free(AvahiClient* client)
{
    TW_AVAHI_REAL(avahi_client_free)(client);
}

AvahiServiceBrowser* avahi_service_browser_new(AvahiClient* client, AvahiIfIndex interface, AvahiProtocol protocol,
                                               const char* type, const char* domain, AvahiLookupFlags flags,
                                               AvahiServiceBrowserCallback callback, void* userdata)
{
    return TW_AVAHI_REAL(avahi_service_browser_new)(client, interface, protocol, type, domain, flags, callback,
                                                    userdata);
}

AvahiClient* avahi_service_browser_get_client(AvahiServiceBrowser* browser)
{
    return TW_AVAHI_REAL(avahi_service_browser_get_client)(browser);
}

AvahiServiceResolver* avahi_service_resolver_new(AvahiClient* client, AvahiIfIndex interface, AvahiProtocol protocol,
                                                 const char* name, const char* type, const char* domain,
                                                 AvahiProtocol aprotocol, AvahiLookupFlags flags,
                                                 AvahiServiceResolverCallback callback, void* userdata)
{
    return TW_AVAHI_REAL(avahi_service_resolver_new)(client, interface, protocol, name, type, domain, aprotocol, flags,
                                                     callback, userdata);
}

int avahi_service_resolver_free(AvahiServiceResolver* resolver)
{
    return TW_AVAHI_REAL(avahi_service_resolver_free)(resolver);
}

} // extern "C"
