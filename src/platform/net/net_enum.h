// The servers of the network and the shares of one server.
//
// Both return a Windows error code, ERROR_SUCCESS (0) on success, and fill their list
// only on success. They ask the registered network backend; until one is registered,
// every request fails with ERROR_BAD_NETPATH, as the seam does for paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

inline constexpr DWORD STYPE_DISKTREE = 0;
inline constexpr DWORD STYPE_PRINTQ = 1;
inline constexpr DWORD STYPE_DEVICE = 2;
inline constexpr DWORD STYPE_IPC = 3;
// Set on administrative shares (C$, ADMIN$, IPC$).
inline constexpr DWORD STYPE_SPECIAL = 0x80000000;

struct NetShare {
    std::u16string name;
    DWORD type = STYPE_DISKTREE;
};

// The servers the network announces, then those of `usedServers` (bare names, in the
// caller's order) that it did not; a server is listed once, whatever its case and whether
// DNS-SD's ".local" follows its name or not (the first form found is kept).
DWORD EnumerateNetServers(const std::vector<std::u16string>& usedServers, std::vector<std::u16string>& servers);
// `server` is the server's bare name, or two backslashes, the name and an optional
// backslash; all forms list the same shares.
DWORD EnumerateNetShares(std::u16string_view server, std::vector<NetShare>& shares);

// The server of a network path (\\server\share\... gives server); empty for a local path.
std::u16string_view ServerOfPath(std::u16string_view path);

// The share root \\server\share (no trailing backslash) that `text` names, with or
// without a trailing backslash; false for anything else, such as a deeper path.
bool ParseShareRoot(std::u16string_view text, std::u16string& root);
