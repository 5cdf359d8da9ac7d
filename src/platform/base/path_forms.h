// Paths whose form alone says what they name, so nobody needs to ask the disk or the
// network about them.
#pragma once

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
