#include "smb_dnssd.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/simple-watch.h>

#include "platform/kernel/host_path.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the browse has found so far, shared with the caller, who may stop waiting first.
struct Outcome {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::vector<std::u16string> servers;
};

// The browse itself; lives on the browsing thread only.
struct Browse {
    Outcome& outcome;
    Clock::time_point deadline;
    std::size_t resolvers = 0;
    std::size_t pending = 0;
    bool allForNow = false;
    bool failed = false;
};

void OnResolved(AvahiServiceResolver* resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char*,
                const char*, const char*, const char* hostName, const AvahiAddress*, uint16_t, AvahiStringList*,
                AvahiLookupResultFlags, void* data)
{
    auto& browse = *static_cast<Browse*>(data);
    if (event == AVAHI_RESOLVER_FOUND && hostName && IsAnnouncedServerName(hostName)) {
        const std::lock_guard<std::mutex> hold(browse.outcome.lock);
        browse.outcome.servers.push_back(Utf8ToUtf16(hostName));
    }
    avahi_service_resolver_free(resolver);
    --browse.pending;
}

void OnBrowsed(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
               const char* name, const char* type, const char* domain, AvahiLookupResultFlags, void* data)
{
    auto& browse = *static_cast<Browse*>(data);
    switch (event) {
    case AVAHI_BROWSER_NEW:
        // The same server may be announced on several interfaces and protocols; each
        // announcement costs a question, so their number is what the cap limits.
        if (browse.resolvers < dnsSdMaxServers && Clock::now() < browse.deadline &&
            avahi_service_resolver_new(avahi_service_browser_get_client(browser), interface, protocol, name, type,
                                       domain, AVAHI_PROTO_UNSPEC, AVAHI_LOOKUP_NO_ADDRESS, OnResolved, &browse)) {
            ++browse.resolvers;
            ++browse.pending;
        }
        break;
    case AVAHI_BROWSER_ALL_FOR_NOW:
        browse.allForNow = true;
        break;
    case AVAHI_BROWSER_FAILURE:
        browse.failed = true;
        break;
    default:
        break;
    }
}

void OnClientState(AvahiClient*, AvahiClientState state, void* data)
{
    if (state == AVAHI_CLIENT_FAILURE)
        static_cast<Browse*>(data)->failed = true;
}

void Finish(Outcome& outcome)
{
    const std::lock_guard<std::mutex> hold(outcome.lock);
    outcome.done = true;
    outcome.finished.notify_all();
}

void BrowseUntil(Clock::time_point deadline, Outcome& outcome)
{
    Browse browse{outcome, deadline};
    const std::unique_ptr<AvahiSimplePoll, void (*)(AvahiSimplePoll*)> poll(avahi_simple_poll_new(),
                                                                            avahi_simple_poll_free);
    if (!poll)
        return Finish(outcome);
    // Without AVAHI_CLIENT_NO_FAIL the client fails at once when no daemon runs.
    int error = 0;
    const std::unique_ptr<AvahiClient, void (*)(AvahiClient*)> client(
        avahi_client_new(avahi_simple_poll_get(poll.get()), AvahiClientFlags(0), OnClientState, &browse, &error),
        avahi_client_free);
    if (!client || !avahi_service_browser_new(client.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, "_smb._tcp", nullptr,
                                              AvahiLookupFlags(0), OnBrowsed, &browse))
        return Finish(outcome);
    while (!browse.failed && !(browse.allForNow && browse.pending == 0)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || avahi_simple_poll_iterate(poll.get(), static_cast<int>(left)) != 0)
            break;
    }
    // Before the clean-up: freeing the client frees its browser and each resolver still
    // asking, one D-Bus call apiece, which the caller need not wait for.
    Finish(outcome);
}

} // namespace

std::vector<std::u16string> DnsSdSmbServers()
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(dnsSdBrowseMs);
    // Connecting to the daemon, starting the browse and each question are blocking D-Bus
    // calls that a busy or stuck daemon may hold up to D-Bus's own time-out. On a thread of
    // its own the browse cannot hold the caller past the deadline: the caller takes what
    // it has found by then, and a browse left behind finishes alone.
    const auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, deadline] { BrowseUntil(deadline, *outcome); }).detach();
    std::unique_lock<std::mutex> hold(outcome->lock);
    outcome->finished.wait_until(hold, deadline, [&] { return outcome->done; });
    return outcome->servers;
}

bool IsAnnouncedServerName(std::string_view name)
{
    if (name.empty() || name.size() > 253)
        return false;
    std::size_t labelStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '.') {
            const std::string_view label = name.substr(labelStart, i - labelStart);
            if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
                return false;
            labelStart = i + 1;
            continue;
        }
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    }
    return true;
}
