// An installed application as its .desktop file describes it.
#pragma once

#include <QString>
#include <QStringList>

struct DesktopEntry {
    // The desktop file id: its path below an applications folder, '/' written as '-'.
    QString id;
    QString filePath;
    QString name;
    QString exec;
    QString icon;
    // The folder the program wants to run in, if it names one.
    QString workingDirectory;
    QStringList mimeTypes;
    bool terminal = false;
    // Not listed in choosers, but still good as a default application.
    bool noDisplay = false;
};

// Reads an application entry; false for a file that is unreadable, not an application,
// hidden (deleted by the user), or whose program is not installed.
bool ReadDesktopEntry(const QString& filePath, const QString& id, DesktopEntry& entry);
