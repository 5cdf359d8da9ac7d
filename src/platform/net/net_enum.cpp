#include "net_enum.h"

DWORD EnumerateNetServers(std::vector<std::u16string>&)
{
    return ERROR_BAD_NETPATH;
}

DWORD EnumerateNetShares(std::u16string_view, std::vector<NetShare>&)
{
    return ERROR_BAD_NETPATH;
}
