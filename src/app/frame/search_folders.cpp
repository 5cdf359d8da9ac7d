/*
 * Lists the roots a name search starts from for the place on show.
 */
#include "search_folders.h"

#include "platform/base/path_forms.h"
#include "platform/kernel/volumes.h"

std::vector<std::u16string> SearchFolders(const std::u16string& placePath)
{
    std::vector<std::u16string> folders;
    if (placePath.empty()) {
        // Bit n of the mask stands for drive A plus n, so a mask with bits 2 and 3 set gives C:
        // and D:.
        const DWORD drives = GetLogicalDrives();
        for (int letter = 0; letter < 26; ++letter)
            if (drives & (DWORD{1} << letter))
                folders.push_back({static_cast<char16_t>(u'A' + letter), u':'});
        return folders;
    }
    folders.emplace_back(WithoutTrailingBackslashes(placePath));
    return folders;
}
