// The icon theme behind the system image lists.
//
// A desktop session names its own theme; without one (a bare X server, a headless run,
// a session that names a theme that is not installed) every item would fall back to
// the same few built-in images. The package therefore depends on one complete theme,
// which stands in when the desktop offers none and fills the gaps of the one it offers.
#pragma once

#include <QString>

#include <QPalette>

// The complete theme the package depends on; its file types, folders and drives all
// have icons of their own. Its dark variant draws the same icons light on dark, so
// small icons stay visible on a dark palette.
inline const QString kCompleteIconTheme = QStringLiteral("breeze");
inline const QString kCompleteDarkIconTheme = QStringLiteral("breeze-dark");

// The variant of the complete theme for `palette`: the dark one when windows are
// darker than their text.
QString CompleteIconThemeFor(const QPalette& palette);

// Keeps the desktop's theme when it can draw a folder and makes the complete theme (the
// variant for the application's palette) stand in otherwise; in both cases the complete
// theme is where an icon missing from the chosen theme is looked for next. Needs the
// application object; safe to call again.
void UseCompleteIconTheme();
