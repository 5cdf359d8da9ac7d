// Paths whose form alone says what they name, so nobody needs to ask the disk or the
// network about them, and the forms a path takes with or without its trailing backslash:
// places end in one (C:\dir\, \\server\), items and the walks of the search do not.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/name_compare.h"

// Two backslashes and a name: a server.
inline bool IsServerPath(std::u16string_view path)
{
    return path.starts_with(u"\\\\") && path.find(u'\\', 2) == std::u16string_view::npos;
}

// Two backslashes, a server, a backslash and a name: the root of a share.
inline bool IsShareRootPath(std::u16string_view path)
{
    if (!path.starts_with(u"\\\\"))
        return false;
    const auto first = path.find(u'\\', 2);
    return first != std::u16string_view::npos && path.find(u'\\', first + 1) == std::u16string_view::npos;
}

// A drive letter and a colon, with or without the backslash of its root folder.
inline bool IsDriveRootPath(std::u16string_view path)
{
    return !path.empty() && IsAsciiLetter(path[0]) && (path.size() == 2 || (path.size() == 3 && path[2] == u'\\')) &&
           path[1] == u':';
}

// `path` without the backslashes it ends in: C:\dir\ gives C:\dir, C:\ gives C:.
inline std::u16string_view WithoutTrailingBackslashes(std::u16string_view path)
{
    while (!path.empty() && path.back() == u'\\')
        path.remove_suffix(1);
    return path;
}

// `path` ending in one backslash, added when it ends in none (an empty path gets one).
inline std::u16string WithTrailingBackslash(std::u16string path)
{
    if (path.empty() || path.back() != u'\\')
        path += u'\\';
    return path;
}

// \\server\, \\server and server all name one server: its bare name.
inline std::u16string_view BareServerName(std::u16string_view path)
{
    while (!path.empty() && path.front() == u'\\')
        path.remove_prefix(1);
    return WithoutTrailingBackslashes(path);
}

// A server as a place: two backslashes, a name and one backslash (\\server\).
inline bool IsServerPlacePath(std::u16string_view path)
{
    return path.size() > 3 && path.back() == u'\\' && IsServerPath(path.substr(0, path.size() - 1));
}
