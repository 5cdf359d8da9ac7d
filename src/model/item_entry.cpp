#include "item_entry.h"

#include <string_view>

#include "platform/kernel/files.h"

namespace {

bool IsServerOrShareRoot(std::u16string_view path)
{
    if (!path.starts_with(u"\\\\"))
        return false;
    const std::u16string_view rest = path.substr(2);
    const auto first = rest.find(u'\\');
    return first == std::u16string_view::npos || rest.find(u'\\', first + 1) == std::u16string_view::npos;
}

} // namespace

bool GetItemEntry(LPCWSTR path, WIN32_FIND_DATAW& entry)
{
    if (IsServerOrShareRoot(path)) {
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
