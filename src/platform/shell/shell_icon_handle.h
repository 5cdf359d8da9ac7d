// What an icon handle from SHGetFileInfoW holds: the image-list index of its icon, so
// that the handle can be made on any thread and drawn later on the user-interface one.
#pragma once

#include "platform/shell/shell_info.h"

struct HICON__ {
    int iconIndex;
};
