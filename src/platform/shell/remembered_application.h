// The user's own choice of application for a type, kept where every desktop reads it:
// the [Default Applications] group of mimeapps.list in the user's configuration folder.
#pragma once

#include <QString>

// Makes the application `desktopId` the default for `mimeType`. The other lines of the
// file, comments and groups stay as they were; the file is replaced in one step, so a
// reader never meets half of it. False when the names could not stand in such a file
// (they come from outside: desktop file names and type names) or it cannot be written.
bool RememberDefaultApplication(const QString& mimeType, const QString& desktopId);
