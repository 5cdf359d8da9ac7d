/*
 * Answers the shell's file-information queries from the name-based type table. SHGetFileInfoW
 * fills the type name and icon index; an icon handle is a heap object that holds only that index,
 * and DestroyIcon frees it. The overlay query answers only for the shortcut arrow.
 */
#include "shell_info.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "file_type.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/files.h"
#include "shell_icon_handle.h"

std::uintptr_t SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags)
{
    // The caller's buffer must hold a whole SHFILEINFOW; a smaller one gets 0 and is left
    // untouched.
    if (!path || !info || infoSize < sizeof(SHFILEINFOW))
        return 0;
    const std::u16string_view name(path);

    // Servers, shares and drive roots are described by their form even when asked about
    // as existing items: reaching a server only to name it "Server" would stall the caller.
    const bool byForm = IsServerPath(name) || IsShareRootPath(name) || IsDriveRootPath(name);
    DWORD attributes = fileAttributes;
    // The disk is read only for a plain query about an ordinary path, and a missing item then
    // gives 0.
    if (!(flags & SHGFI_USEFILEATTRIBUTES) && !byForm) {
        attributes = GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return 0;
    }

    const FileType type = FileTypeOfName(name, attributes);
    if (flags & SHGFI_TYPENAME) {
        // A longer type name is cut one place short of the buffer, which keeps room for the
        // terminating zero.
        const qsizetype length = std::min<qsizetype>(type.typeName.size(), std::size(info->szTypeName) - 1);
        std::copy_n(type.typeName.utf16(), length, info->szTypeName);
        info->szTypeName[length] = 0;
    }
    if (flags & SHGFI_SYSICONINDEX)
        info->iIcon = type.iconIndex;
    if (flags & SHGFI_ICON) {
        info->hIcon = new HICON__{type.iconIndex};
        info->iIcon = type.iconIndex;
    }
    return 1;
}

int SHGetIconOverlayIndexW(LPCWSTR iconPath, int iconIndex)
{
    if (iconPath || iconIndex != IDO_SHGIOI_SHARE)
        return -1;
    return ShortcutArrowIconIndex();
}

BOOL DestroyIcon(HICON icon)
{
    if (!icon)
        return FALSE;
    delete icon;
    return TRUE;
}
