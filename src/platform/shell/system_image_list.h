// The system image lists for window code: one index names the same icon at 16 and at
// 48 pixels. Indexes come from type queries (shell_info.h) on any thread; the images
// are made here, on the user-interface thread, the first time an index is drawn.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <vector>

#include "platform/shell/shell_info.h"

inline constexpr int SHIL_LARGE = 0;
inline constexpr int SHIL_SMALL = 1;
inline constexpr int SHIL_EXTRALARGE = 2;

class SystemImageList {
public:
    explicit SystemImageList(int iconSize) : iconSize_(iconSize) {}

    // User-interface thread only. An index never handed out gives a null pixmap.
    QPixmap Pixmap(int index) const;

private:
    int iconSize_;
    mutable std::vector<QPixmap> pixmaps_;
};

// The process's lists, never destroyed: SHIL_SMALL (16 pixels) and SHIL_EXTRALARGE
// (48 pixels); SHIL_LARGE gives 32 pixels. Any other value gives the small list.
SystemImageList* SHGetImageList(int imageList);

// The icon of an index at every size, for views that scale their images themselves.
// User-interface thread only.
QIcon SystemImageIcon(int index);

// The icon behind a handle from SHGetFileInfoW with SHGFI_ICON.
QIcon IconFromHandle(HICON icon);
