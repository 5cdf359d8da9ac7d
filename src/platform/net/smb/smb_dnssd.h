// The servers that announce SMB file sharing over DNS-SD (_smb._tcp), asked of the Avahi
// daemon when one runs; where none runs (the usual case) the answer is simply empty.
//
// The browse is bounded: it gives up after dnsSdBrowseMs, whatever the daemon or the
// network does, and looks at no more than dnsSdMaxServers announcements. Host names come
// from the network, so each must pass IsAnnouncedServerName before it becomes a server
// name, and it never becomes anything else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int dnsSdBrowseMs = 3000;
inline constexpr std::size_t dnsSdMaxServers = 64;

// The announced servers' host names, in the order they were resolved; a server announced
// on several interfaces or under several service names comes more than once. Blocks the
// calling thread (a worker, never the user-interface thread) for at most dnsSdBrowseMs.
std::vector<std::u16string> DnsSdSmbServers();

// A plain DNS host name: dot-separated labels of 1 to 63 ASCII letters, digits, '-' and
// '_', neither starting nor ending with '-', at most 253 characters in all.
bool IsAnnouncedServerName(std::string_view name);
