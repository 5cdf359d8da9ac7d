// Starting installed programs detached from this process, never through a shell, and
// saying why when a program cannot be started.
#pragma once

#include <QString>
#include <QStringList>

#include "desktop_entry.h"

// Why a launch did not happen, for the message that tells the user.
enum class LaunchFailure {
    None,
    // The item to open is not there.
    NotFound,
    // No installed program takes the item.
    NoHandler,
    // The terminal itself was asked for, and none is installed.
    NoTerminal,
    // The disk utility was asked for, and none is installed.
    NoDiskUtility,
    // A terminal was asked for in a folder that is not on this computer.
    NoLocalFolder,
    // The program runs in a terminal, and none is installed.
    HandlerNeedsTerminal,
    // The program was found but would not start.
    CannotStart,
};

struct LaunchResult {
    LaunchFailure failure = LaunchFailure::None;
    // The program as the desktop names it, once one was chosen.
    QString program;
    // The system's words for a program that would not start.
    QString reason;

    bool Started() const { return failure == LaunchFailure::None; }
};

// Why the launch did not happen, in a sentence for the user; empty after a start.
QString LaunchFailureText(const LaunchResult& result);

// Opens `files` (local paths or URLs) with the application in `workingDirectory` (the
// entry's own folder when it names one; this process's when both are empty). Entries
// that want a terminal get one.
LaunchResult LaunchApplication(const DesktopEntry& entry, const QStringList& files, const QString& workingDirectory);

// The user's terminal emulator: $TERMINAL, then the system's choice
// (x-terminal-emulator), then the first of the common ones installed. Empty when none is.
QString FindTerminal();

// The first disk utility installed, or empty.
QString FindDiskUtility();

// What the desktop calls the installed program at `executable`: the Name of the
// application entry that runs it, else the file's own name.
QString ProgramName(const QString& executable);

// Starts a program with its arguments; `name` is what the result calls it.
LaunchResult StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                           const QString& name);
