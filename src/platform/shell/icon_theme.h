// The icon theme behind the system image lists.
//
// A desktop session names its own theme; without one (a bare X server, a headless run,
// a session that names a theme that is not installed) every item would fall back to
// the same few built-in images. The package therefore depends on one complete theme,
// which stands in when the desktop offers none and fills the gaps of the one it offers.
#pragma once

#include <QString>

// The complete theme the package depends on; its file types, folders and drives all
// have icons of their own.
inline const QString kCompleteIconTheme = QStringLiteral("breeze");

// Keeps the desktop's theme when it can draw a folder and makes the complete theme
// stand in otherwise; in both cases the complete theme is where an icon missing from
// the chosen theme is looked for next. Needs the application object; safe to call again.
void UseCompleteIconTheme();
