// Starting installed programs detached from this process, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

#include "desktop_entry.h"

// Opens `files` (local paths or URLs) with the application in `workingDirectory` (the
// entry's own folder when it names one; this process's when both are empty). Entries
// that want a terminal get one. False when the program could not be started.
bool LaunchApplication(const DesktopEntry& entry, const QStringList& files, const QString& workingDirectory);

// The user's terminal emulator: $TERMINAL, then the system's choice
// (x-terminal-emulator), then the first of the common ones installed. Empty when none is.
QString FindTerminal();

// The first disk utility installed, or empty.
QString FindDiskUtility();

// Starts a program with its arguments; false when it could not be started.
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory);
