// The identity of an item: the volume and the file index within it, as the system's file
// information gives them. Walks that follow links to folders compare identities to notice
// that they have come back to a folder; walks that never follow one compare them to know
// that an entry is still the item they listed.
#pragma once

#include <sys/stat.h>

#include <functional>

#include "platform/base/win_types.h"

struct FileIdentity {
    ULONGLONG volume = 0;
    ULONGLONG index = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the item a stat call described.
inline FileIdentity IdentityOf(const struct stat& item)
{
    return {static_cast<ULONGLONG>(item.st_dev), static_cast<ULONGLONG>(item.st_ino)};
}

template <>
struct std::hash<FileIdentity> {
    std::size_t operator()(const FileIdentity& identity) const noexcept
    {
        return std::hash<ULONGLONG>()(identity.index) ^ std::hash<ULONGLONG>()(identity.volume) * 31;
    }
};
