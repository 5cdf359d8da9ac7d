// The freedesktop base directories, read from the environment on every call so that a
// changed environment (tests, a session that sets them late) takes effect at once.
#pragma once

#include <QString>
#include <QStringList>

QString XdgConfigHome();
QStringList XdgConfigDirs();
QString XdgDataHome();
QStringList XdgDataDirs();
// XDG_DATA_HOME first, then XDG_DATA_DIRS: the order in which data files shadow each other.
QStringList XdgDataSearchPath();
// The desktop names of XDG_CURRENT_DESKTOP, lower-cased, in order.
QStringList XdgCurrentDesktops();
