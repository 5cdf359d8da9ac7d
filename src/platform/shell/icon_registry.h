// The process-wide registry behind the system image lists: index -> how to draw it.
//
// Type queries run on worker threads and only need an index, so handing one out takes a
// lock and a hash look-up, nothing more; the images themselves are made on the
// user-interface thread when first drawn (system_image_list.h).
#pragma once

#include <QString>
#include <QStyle>

struct IconSource {
    // Looked up in the icon theme in this order.
    QString themeName;
    QString genericName;
    // Qt's own drawing when the theme has neither.
    QStyle::StandardPixmap fallback = QStyle::SP_FileIcon;
    // Our own shortcut arrow, drawn instead of any theme icon.
    bool shortcutArrow = false;
};

// The same source always gets the same index; any thread.
int IconIndexFor(const IconSource& source);
// The source registered under `index`; false for an index never handed out.
bool IconSourceAt(int index, IconSource& source);
