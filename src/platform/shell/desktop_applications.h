// The installed applications and the desktop's choice of application per MIME type,
// read afresh on every call so that a choice the user just made counts at once.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "desktop_entry.h"

// Every launchable application, each desktop file id once (the first in the data path wins).
QList<DesktopEntry> InstalledApplications();

// The application a desktop opens this type with: the defaults of the mimeapps.list
// files in their order of precedence, then the applications associated with the type;
// then the same for the type's parent types (a C source file opens as plain text).
std::optional<DesktopEntry> DefaultApplicationFor(const QString& mimeType);

// The applications associated with the type or its parents, the default first.
QList<DesktopEntry> ApplicationsFor(const QString& mimeType);
