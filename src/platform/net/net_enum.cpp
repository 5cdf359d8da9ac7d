/*
 * Builds the server and share lists of the network from the registered backend, normalising names
 * along the way. The server list merges the announced servers with those the caller already uses,
 * dropping empty names and names that differ only in case or in a ".local" suffix. It also reads
 * the server and share root out of UNC text without touching the network.
 */
#include "net_enum.h"

#include <utility>

#include "net_seam.h"
#include "platform/base/name_compare.h"
#include "platform/base/path_forms.h"

namespace {

// A server's name without the ".local" that DNS-SD gives it: the host that SMB browsing
// or the user calls "NAS" announces itself as "nas.local", and it is one server.
std::u16string_view WithoutLocalDomain(std::u16string_view name)
{
    constexpr std::u16string_view kLocalDomain = u".local";
    // The strict > leaves ".local" on its own unchanged; "nas.LOCAL" becomes "nas".
    if (name.size() > kLocalDomain.size() && EqualFolded(name.substr(name.size() - kLocalDomain.size()), kLocalDomain))
        name.remove_suffix(kLocalDomain.size());
    return name;
}

bool Listed(const std::vector<std::u16string>& servers, std::u16string_view name)
{
    for (const std::u16string& server : servers) {
        // Both sides are stripped, so "NAS" matches "nas.local" in either order.
        if (EqualFolded(WithoutLocalDomain(server), WithoutLocalDomain(name)))
            return true;
    }
    return false;
}

} // namespace

DWORD EnumerateNetServers(const std::vector<std::u16string>& usedServers, std::vector<std::u16string>& servers)
{
    std::vector<std::u16string> found;
    // On failure the error is returned and `servers` is left untouched.
    if (const DWORD error = CurrentNetBackend()->EnumerateServers(found); error != ERROR_SUCCESS)
        return error;
    std::vector<std::u16string> all;
    // Announced servers come first, so their spelling wins over the caller's. std::as_const gives
    // both pointers the same type for the list.
    for (const std::vector<std::u16string>* source : {&std::as_const(found), &usedServers}) {
        for (const std::u16string& server : *source) {
            if (!server.empty() && !Listed(all, server))
                all.push_back(server);
        }
    }
    servers = std::move(all);
    return ERROR_SUCCESS;
}

DWORD EnumerateNetShares(std::u16string_view server, std::vector<NetShare>& shares)
{
    server = BareServerName(server);
    // Text that still holds a backslash after stripping, such as "srv\share", is not a server
    // name.
    if (server.empty() || server.find(u'\\') != std::u16string_view::npos)
        return ERROR_BAD_NETPATH;
    std::vector<NetShare> found;
    if (const DWORD error = CurrentNetBackend()->EnumerateShares(server, found); error != ERROR_SUCCESS)
        return error;
    shares = std::move(found);
    return ERROR_SUCCESS;
}

std::u16string_view ServerOfPath(std::u16string_view path)
{
    if (path.size() < 3 || path[0] != u'\\' || path[1] != u'\\')
        return {};
    path.remove_prefix(2);
    // With no further backslash, find returns npos and the whole rest is the server: "\\srv" gives
    // "srv".
    return path.substr(0, path.find(u'\\'));
}

bool ParseShareRoot(std::u16string_view text, std::u16string& root)
{
    // "\\a\b", the shortest share root, has 5 characters.
    if (text.size() < 5 || text[0] != u'\\' || text[1] != u'\\')
        return false;
    for (const char16_t c : text) {
        if (c < 0x20 || c == u'/')
            return false;
    }
    if (text.back() == u'\\')
        text.remove_suffix(1);
    const std::size_t separator = text.find(u'\\', 2);
    // Refuses an empty server ("\\\share"), a missing share ("\\srv"), an empty share ("\\srv\\"
    // after trimming one backslash) and a deeper path ("\\srv\share\dir").
    if (separator == 2 || separator == std::u16string_view::npos || separator + 1 == text.size() ||
        text.find(u'\\', separator + 1) != std::u16string_view::npos)
        return false;
    root = std::u16string(text);
    return true;
}
