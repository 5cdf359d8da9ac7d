// The context menu of one selected item, trimmed to what fits the item.
#pragma once

#include "platform/base/win_types.h"

class QMenu;

// Paste stays only on a folder while the clipboard holds files. From "Open in" a folder
// loses the text editor and Choose Program..., a file loses Tarnwick and the terminal,
// and also Choose Program... when its name ends in ".exe" in any case; a file loses
// "Open in new window" too.
// `name` is the item's zero-terminated name.
void TrimOneItemMenu(QMenu* menu, const WCHAR* name, bool isFolder);
