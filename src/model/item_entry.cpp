#include "item_entry.h"

#include "platform/kernel/files.h"
#include "platform/shell/path_forms.h"

bool GetItemEntry(LPCWSTR path, WIN32_FIND_DATAW& entry)
{
    if (IsServerPath(path) || IsShareRootPath(path)) {
        entry = WIN32_FIND_DATAW{};
        entry.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        return true;
    }
    const HANDLE find = FindFirstFileW(path, &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}
