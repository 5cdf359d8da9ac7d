#include "icon_theme.h"

#include <QGuiApplication>
#include <QIcon>
#include <QStringList>

#include "xdg_dirs.h"

QString CompleteIconThemeFor(const QPalette& palette)
{
    const bool dark = palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    return dark ? kCompleteDarkIconTheme : kCompleteIconTheme;
}

void UseCompleteIconTheme()
{
    // Platforms without a desktop session look for themes in Qt's own resources only;
    // the shared data folders are where installed themes live.
    QStringList searchPaths = QIcon::themeSearchPaths();
    for (const QString& folder : XdgDataSearchPath()) {
        const QString icons = folder + QStringLiteral("/icons");
        if (!searchPaths.contains(icons))
            searchPaths.append(icons);
    }
    QIcon::setThemeSearchPaths(searchPaths);

    // hicolor is the base every theme inherits, holding program icons only: a platform
    // that names it has no theme to offer. The desktop's theme is judged on its own,
    // without a stand-in chosen by an earlier call.
    QIcon::setFallbackThemeName(QString());
    const QString complete = CompleteIconThemeFor(QGuiApplication::palette());
    const QString desktopTheme = QIcon::themeName();
    if (desktopTheme.isEmpty() || desktopTheme == QStringLiteral("hicolor") ||
        !QIcon::hasThemeIcon(QStringLiteral("folder")))
        QIcon::setThemeName(complete);
    QIcon::setFallbackThemeName(complete);
}
