#include "item_entry.h"

#include <string_view>

#include "platform/base/path_forms.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"

bool GetItemEntry(LPCWSTR path, WIN32_FIND_DATAW& entry)
{
    if (IsServerPath(path) || IsShareRootPath(path)) {
        entry = WIN32_FIND_DATAW{};
        entry.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        return true;
    }
    // The look-up is a search, and a wildcard would make it report some other item that
    // happens to match. No item's name holds one, so such a path names nothing.
    if (std::u16string_view(path).find_first_of(u"*?") != std::u16string_view::npos) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const HANDLE find = FindFirstFileW(path, &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}
