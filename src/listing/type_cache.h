// Icons and type names of listed items, asked of the shell once per extension.
//
// Entries are made once, under the cache's one lock, and never changed or freed while
// the cache lives; the process-wide cache lives until the process ends. So a record may
// keep a pointer to an entry's text and read it from any thread without the lock.
//
// The shell itself is window-side code, so the cache is handed its questions rather than
// linking them: listings and searches then build and run without it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/shell_file_info.h"
#include "platform/base/win_types.h"

struct TypeInfo {
    int iconIndex = 0;
    WCHAR typeName[80] = {};
    // The text after the last dot of the name the entry was made for, A-Z upper-cased,
    // cut to 9 characters; empty when that name has no dot.
    WCHAR extensionText[10] = {};
};

// The shell's questions, by a name's form and extension only: SHGetFileInfoW and
// SHGetIconOverlayIndexW in the program, counted ones in a test. Without them every entry
// has icon 0 and no type name.
struct TypeSource {
    std::uintptr_t (*fileInfo)(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags) = nullptr;
    int (*overlayIndex)(LPCWSTR iconPath, int iconIndex) = nullptr;
};

class TypeCache {
public:
    explicit TypeCache(TypeSource source = {});
    TypeCache(const TypeCache&) = delete;
    TypeCache& operator=(const TypeCache&) = delete;

    // Makes the entries for folders, names without a dot, servers, shares, programs and
    // shortcuts. Does nothing once the cache holds any entry.
    void Seed();

    // The entry of a listed item: folders share ".", names without a dot share the empty
    // key, other files share the entry of their lower-cased extension, made from the
    // first name met with it.
    const TypeInfo& ForItem(const WCHAR* name, DWORD attributes);
    // The entry of a drive, made from its root path ("C:\") on first use.
    const TypeInfo& ForDriveRoot(const WCHAR* rootPath);
    const TypeInfo& ForServer();
    const TypeInfo& ForShare();

    // Replaces the source for entries made from now on; the program gives the shell's at
    // start, before the first listing.
    void SetSource(TypeSource source);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>()(key); }
    };

    // Finds the entry under `key`, or makes it from `path` and `attributes` and stores it.
    const TypeInfo& FindOrMake(std::u16string_view key, const WCHAR* path, DWORD attributes);
    // With the lock held, which also guards the source.
    TypeInfo Make(const WCHAR* path, DWORD attributes) const;

    std::mutex mutex_;
    TypeSource source_;
    // Nodes never move, so references to entries stay valid as the map grows.
    std::unordered_map<std::u16string, TypeInfo, KeyHash, std::equal_to<>> entries_;
};

// The cache every listing and search worker shares, never destroyed.
TypeCache& SharedTypeCache();

// The "Type" column text of an item with this entry.
inline const WCHAR* TypeText(const TypeInfo& type, bool extensionAsType)
{
    return extensionAsType ? type.extensionText : type.typeName;
}
