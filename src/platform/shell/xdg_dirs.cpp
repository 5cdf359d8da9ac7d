/*
 * Reads the freedesktop base-directory variables with their standard defaults, cleaning absolute
 * values and ignoring relative or empty ones.
 */
#include "xdg_dirs.h"

#include <QDir>

namespace {

QString HomeRelative(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset or relative value gives the home path plus the fallback: with HOME=/home/u and no
    // XDG_CONFIG_HOME, the result is /home/u/.config.
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + fallback;
}

// Relative entries are ignored, as the base directory rules require.
QStringList PathList(const char* variable, const QStringList& fallback)
{
    QStringList dirs;
    for (const QString& dir : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dirs.append(QDir::cleanPath(dir));
    // The fallback is used only when no absolute entry remains: XDG_DATA_DIRS=share:: gives
    // /usr/local/share and /usr/share.
    return dirs.isEmpty() ? fallback : dirs;
}

} // namespace

QString XdgConfigHome()
{
    return HomeRelative("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QStringList XdgConfigDirs()
{
    return PathList("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
}

QString XdgDataHome()
{
    return HomeRelative("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QStringList XdgDataDirs()
{
    return PathList("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}

QStringList XdgDataSearchPath()
{
    return QStringList{XdgDataHome()} + XdgDataDirs();
}

QStringList XdgCurrentDesktops()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
}
