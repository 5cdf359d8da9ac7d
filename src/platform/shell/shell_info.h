// Type names and icons of names and items, with the shell's names and flags.
//
// A type query by name never touches the disk: the MIME type comes from the name alone.
// Icon indexes name icons in the process-wide system image lists (system_image_list.h),
// where the 16- and 48-pixel images share one index.
#pragma once

#include "platform/base/win_types.h"

struct HICON__;
using HICON = HICON__*;

struct SHFILEINFOW {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    WCHAR szDisplayName[MAX_PATH] = {};
    WCHAR szTypeName[80] = {};
};

inline constexpr UINT SHGFI_LARGEICON = 0x000000;
inline constexpr UINT SHGFI_SMALLICON = 0x000001;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
inline constexpr UINT SHGFI_ICON = 0x000100;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x000200;
inline constexpr UINT SHGFI_TYPENAME = 0x000400;
inline constexpr UINT SHGFI_SYSICONINDEX = 0x004000;

inline constexpr int IDO_SHGIOI_SHARE = 0x0FFFFFFF;

// Returns non-zero on success. With SHGFI_USEFILEATTRIBUTES only the path's form
// (\\a server, \\a\a share, C:\ drive root) and extension count, with `fileAttributes`.
std::uintptr_t SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags);
// The image-list index of an overlay image (IDO_SHGIOI_SHARE: the share/shortcut arrow).
int SHGetIconOverlayIndexW(LPCWSTR iconPath, int iconIndex);
BOOL DestroyIcon(HICON icon);
