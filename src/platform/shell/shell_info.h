// Type names and icons of names and items, with the shell's names and flags.
//
// A type query by name never touches the disk: the MIME type comes from the name alone.
// Icon indexes name icons in the process-wide system image lists (system_image_list.h),
// where the 16- and 48-pixel images share one index.
#pragma once

#include <cstdint>

#include "platform/base/shell_file_info.h"

// Returns non-zero on success. With SHGFI_USEFILEATTRIBUTES only the path's form
// (\\a server, \\a\a share, C:\ drive root) and extension count, with `fileAttributes`.
std::uintptr_t SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags);
// The image-list index of an overlay image (IDO_SHGIOI_SHARE: the share/shortcut arrow).
int SHGetIconOverlayIndexW(LPCWSTR iconPath, int iconIndex);
BOOL DestroyIcon(HICON icon);
