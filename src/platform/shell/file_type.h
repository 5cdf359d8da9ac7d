// What the shell says about a name: its type name and the index of its icon.
#pragma once

#include <QString>

#include <string_view>

#include "platform/base/win_types.h"

struct FileType {
    QString typeName;
    int iconIndex = 0;
};

// By the name's form and extension only, never touching the disk: a server (\\a), a
// share (\\a\a), a drive root (C:\, typed by the drive table), a folder (by
// `attributes`), a program (.exe), a shortcut (.lnk), or a file typed by the shared
// MIME database from its extension.
FileType FileTypeOfName(std::u16string_view path, DWORD attributes);

// The image-list index of the shortcut arrow.
int ShortcutArrowIconIndex();
