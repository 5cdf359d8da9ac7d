// The servers of the network and the shares of one server.
//
// Both return a Windows error code, ERROR_SUCCESS (0) on success, and fill their list
// only on success. Until a network backend answers these, every request fails with
// ERROR_BAD_NETPATH, as the seam does for paths.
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

DWORD EnumerateNetServers(std::vector<std::u16string>& servers);
// `server` is the server's bare name, or two backslashes, the name and an optional
// backslash; all forms list the same shares.
DWORD EnumerateNetShares(std::u16string_view server, std::vector<NetShare>& shares);
