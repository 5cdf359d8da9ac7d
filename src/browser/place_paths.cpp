/*
 * Turns list rows into the places they open, and places into their parent and title, using
 * backslash paths: a folder ends in a backslash, a drive root looks like "C:\" and a server like
 * "\\server\".
 */
#include "place_paths.h"

#include "resources/strings/window_texts.h"

namespace {

std::u16string WithoutTrailingBackslashes(const std::u16string& path)
{
    const std::size_t end = path.find_last_not_of(u'\\');
    return end == std::u16string::npos ? std::u16string() : path.substr(0, end + 1);
}

// \\server\ is a server place: a path that begins with a backslash and whose first
// backslash from the third character on is its last character.
bool IsServerPath(const std::u16string& path)
{
    if (path.empty() || path[0] != u'\\')
        return false;
    // The search starts at the third character to skip the two leading backslashes, so "\\srv\" is
    // a server while "\\srv\share\" is not.
    const std::size_t next = path.find(u'\\', 2);
    return next != std::u16string::npos && next == path.size() - 1;
}

} // namespace

Location ItemPlace(int kind, const std::u16string& path, const FileDetail& item)
{
    const std::u16string name(item.name);
    switch (kind) {
    case Computer: {
        if (!IsDriveRow(item))
            return Location(Trash, {});
        // A drive is listed as "C:" or "C: [Label]".
        const std::size_t colon = name.find(u':');
        // For "C: [Label]" the colon is at 1, so the place is "C:\".
        return Location(Folder, name.substr(0, colon == std::u16string::npos ? name.size() : colon + 1) + u'\\');
    }
    case Network:
        return Location(Server, u"\\\\" + name + u'\\');
    default:
        return Location(Folder, path + name + u'\\');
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
    // Trailing backslashes are cut first. "C:\Docs\" becomes "C:\Docs", whose last backslash is at
    // 2, so the parent is "C:\". "C:\" becomes "C:", which has no backslash and goes up to
    // Computer.
    const std::u16string trimmed = WithoutTrailingBackslashes(path);
    const std::size_t last = trimmed.rfind(u'\\');
    if (last == std::u16string::npos)
        return Location(Computer, {});
    std::u16string parent = trimmed.substr(0, last + 1);
    const int parentKind = IsServerPath(parent) ? Server : Folder;
    return Location(parentKind, std::move(parent));
}

std::u16string PlaceTitle(int kind, const std::u16string& path)
{
    if (kind == Computer)
        return Translated(kWindowTextContext, kComputerText);
    if (kind == Network)
        return Translated(kWindowTextContext, kNetworkText);
    if (kind == Trash)
        return Translated(kWindowTextContext, kTrashText);
    const std::u16string trimmed = WithoutTrailingBackslashes(path);
    const std::size_t last = trimmed.rfind(u'\\');
    return last == std::u16string::npos ? trimmed : trimmed.substr(last + 1);
}

bool IsDriveRow(const FileDetail& item)
{
    // The first test keeps an empty name from being read past its terminator.
    return item.name[0] != 0 && item.name[1] == u':';
}

std::u16string DriveRoot(const WCHAR* driveName)
{
    return std::u16string(driveName, 2) + u'\\';
}

std::u16string DriveLabelText(const WCHAR* driveName)
{
    const std::u16string_view name(driveName);
    if (name.size() <= 4)
        return {};
    // Drops the "C: [" before the label and the closing bracket after it: "C: [Data]" gives
    // "Data", and a bare "C:" has no label.
    return std::u16string(name.substr(4, name.size() - 5));
}
