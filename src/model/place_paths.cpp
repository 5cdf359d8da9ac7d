#include "model/place_paths.h"

#include "model/drive_name.h"
#include "platform/base/path_forms.h"

Location ItemPlace(int kind, const std::u16string& path, const FileDetail& item)
{
    switch (kind) {
    case Computer:
        // The one row of Computer without a drive letter is the Trash.
        if (item.driveLetter == 0)
            return Location(Trash, {});
        return Location(Folder, DriveRootPath(item.driveLetter));
    case Network:
        return Location(Server, u"\\\\" + std::u16string(item.name) + u'\\');
    default:
        return Location(Folder, path + item.name + u'\\');
    }
}

Location ParentPlace(int kind, const std::u16string& path)
{
    if (kind == Server)
        return Location(Network, {});
    if (kind == Trash)
        return Location(Computer, {});
    if (kind != Folder)
        return Location(None, {});
    const std::u16string_view trimmed = WithoutTrailingBackslashes(path);
    const std::size_t last = trimmed.rfind(u'\\');
    if (last == std::u16string_view::npos)
        return Location(Computer, {});
    std::u16string parent(trimmed.substr(0, last + 1));
    const int parentKind = IsServerPlacePath(parent) ? Server : Folder;
    return Location(parentKind, std::move(parent));
}

std::u16string LastPlaceLevel(const std::u16string& path)
{
    const std::u16string_view trimmed = WithoutTrailingBackslashes(path);
    return std::u16string(trimmed.substr(trimmed.rfind(u'\\') + 1));
}
