/*
 * Builds a drive's display name and root path from its letter.
 */
#include "model/drive_name.h"

std::u16string DriveDisplayName(WCHAR letter, std::u16string_view label)
{
    std::u16string name{letter, u':'};
    // Without a label the name is "C:".
    if (!label.empty())
        name += u" [" + std::u16string(label) + u']';
    return name;
}

std::u16string DriveRootPath(WCHAR letter)
{
    return {letter, u':', u'\\'};
}
