/*
 * Tests UseCompleteIconTheme, which settles QIcon's theme name and fallback from the desktop's
 * theme and the palette. A desktop theme is kept only when it can draw a folder. Otherwise, or
 * when none is set, kCompleteIconTheme or its dark variant takes its place. The complete theme
 * stays the fallback of a kept theme. Each test resets the theme name and calls
 * UseCompleteIconTheme again at its end, so later tests start from the default choice.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/shell/icon_theme.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

// A desktop theme of one red folder, in a data folder of the test's own.
fs::path MakeDesktopTheme()
{
    // The process id keeps concurrent runs out of each other's folder, and remove_all clears what
    // an earlier run with the same id left behind.
    const fs::path data = fs::temp_directory_path() / ("tarnwick-icon-theme-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const fs::path theme = data / "icons" / "desk";
    fs::create_directories(theme / "places" / "48");
    // The index declares one fixed 48-pixel directory and inherits hicolor, so "desk" holds a
    // folder icon and nothing else.
    std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=Desk\nInherits=hicolor\nDirectories=places/48\n\n"
                                            "[places/48]\nSize=48\nType=Fixed\n";
    QImage folder(48, 48, QImage::Format_ARGB32);
    folder.fill(Qt::red);
    folder.save(QString::fromStdString((theme / "places" / "48" / "folder.png").string()));
    return data;
}

} // namespace

TEST(IconTheme, TheDesktopsThemeIsKeptOnlyWhenItCanDrawAFolder)
{
    test_support::TestApp();
    const fs::path data = MakeDesktopTheme();
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const struct {
        const char* desktopTheme;
        QString used;
    } cases[] = {
        {"", kCompleteIconTheme},
        {"hicolor", kCompleteIconTheme},
        {"not-installed", kCompleteIconTheme},
        {"desk", QStringLiteral("desk")},
    };
    for (const auto& c : cases) {
        // The name set here plays the desktop's choice, which UseCompleteIconTheme reads and may
        // replace.
        QIcon::setThemeName(QString::fromUtf8(c.desktopTheme));
        UseCompleteIconTheme();
        EXPECT_EQ(QIcon::themeName(), c.used) << c.desktopTheme;
        EXPECT_EQ(QIcon::fallbackThemeName(), kCompleteIconTheme) << c.desktopTheme;
    }

    // The desktop's own folder is drawn; what its theme lacks comes from the complete one.
    EXPECT_EQ(QIcon::fromTheme(QStringLiteral("folder")).pixmap(48, 48).toImage().pixel(24, 24), QColor(Qt::red).rgb());
    // "desk" has no image-png, so a non-null icon shows the fallback theme is consulted.
    EXPECT_FALSE(QIcon::fromTheme(QStringLiteral("image-png")).isNull());

    ::unsetenv("XDG_DATA_HOME");
    QIcon::setThemeName(QString());
    UseCompleteIconTheme();
    fs::remove_all(data);
}

TEST(IconTheme, ADarkPaletteTakesTheDarkVariantOfTheCompleteTheme)
{
    test_support::TestApp();
    const QPalette before = QGuiApplication::palette();
    const struct {
        QColor window;
        QColor text;
        QString used;
    } cases[] = {
        {QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x29), kCompleteIconTheme},
        {QColor(0x31, 0x36, 0x3b), QColor(0xef, 0xf0, 0xf1), kCompleteDarkIconTheme},
    };
    for (const auto& c : cases) {
        QPalette palette = before;
        // Only the window and window-text colours change: the first case is a light window with
        // dark text, the second the reverse, and the expectations tie the second to the dark
        // variant.
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        QGuiApplication::setPalette(palette);
        // A session without a theme of its own, where the complete theme stands in.
        QIcon::setThemeName(QString());
        UseCompleteIconTheme();
        EXPECT_EQ(QIcon::themeName(), c.used) << c.window.name().toStdString();
        EXPECT_EQ(QIcon::fallbackThemeName(), c.used) << c.window.name().toStdString();
    }
    // Restoring the palette and the theme keeps the dark case from reaching later tests.
    QGuiApplication::setPalette(before);
    QIcon::setThemeName(QString());
    UseCompleteIconTheme();
}
