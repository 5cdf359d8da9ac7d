/*
 * Turns listing rows and place paths into other places. ItemPlace picks where an opened item leads
 * from the kind of the current place, ParentPlace climbs one backslash-separated level, and
 * LastPlaceLevel takes the level a title shows; the last two first trim trailing backslashes.
 */
#include "model/place_paths.h"

#include "model/drive_name.h"
#include "platform/base/path_forms.h"

Location ItemPlace(LocationKind kind, const std::u16string& path, const FileDetail& item)
{
    switch (kind) {
    case LocationKind::Computer:
        // The one row of Computer without a drive letter is the Trash.
        if (item.driveLetter == 0)
            return Location(LocationKind::Trash, {});
        return Location(LocationKind::Folder, DriveRootPath(item.driveLetter));
    case LocationKind::Network:
        return Location(LocationKind::Server, u"\\\\" + std::u16string(item.name) + u'\\');
    default:
        return Location(LocationKind::Folder, path + item.name + u'\\');
    }
}

Location ParentPlace(LocationKind kind, const std::u16string& path)
{
    if (kind == LocationKind::Server)
        return Location(LocationKind::Network, {});
    if (kind == LocationKind::Trash)
        return Location(LocationKind::Computer, {});
    if (kind != LocationKind::Folder)
        return Location(LocationKind::None, {});
    const std::u16string_view trimmed = WithoutTrailingBackslashes(path);
    const std::size_t last = trimmed.rfind(u'\\');
    if (last == std::u16string_view::npos)
        return Location(LocationKind::Computer, {});
    std::u16string parent(trimmed.substr(0, last + 1));
    const LocationKind parentKind = IsServerPlacePath(parent) ? LocationKind::Server : LocationKind::Folder;
    return Location(parentKind, std::move(parent));
}

std::u16string LastPlaceLevel(const std::u16string& path)
{
    const std::u16string_view trimmed = WithoutTrailingBackslashes(path);
    return std::u16string(trimmed.substr(trimmed.rfind(u'\\') + 1));
}
