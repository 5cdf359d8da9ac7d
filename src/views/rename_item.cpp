#include "views/rename_item.h"

#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"

DWORD RenameItem(const std::u16string& folder, const std::u16string& oldName, const std::u16string& newName)
{
    if (newName.find_first_of(u"/\\") != std::u16string::npos)
        return ERROR_INVALID_NAME;
    // The record that shows the name holds at most MAX_PATH - 1 characters.
    if (newName.size() >= MAX_PATH)
        return ERROR_FILENAME_EXCED_RANGE;
    if (!MoveFileW((folder + oldName).c_str(), (folder + newName).c_str()))
        return GetLastError();
    return ERROR_SUCCESS;
}
