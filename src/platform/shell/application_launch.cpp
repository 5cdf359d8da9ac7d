#include "application_launch.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "exec_line.h"

namespace {

QString FirstInstalled(const QStringList& programs)
{
    for (const QString& program : programs) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

QString FindTerminal()
{
    // $TERMINAL names a program, possibly by its full path; it is never run through a
    // shell, so its value cannot smuggle in a command.
    const QString chosen = qEnvironmentVariable("TERMINAL").trimmed();
    if (!chosen.isEmpty()) {
        const QString found = QStandardPaths::findExecutable(chosen);
        if (!found.isEmpty())
            return found;
    }
    return FirstInstalled({QStringLiteral("x-terminal-emulator"), QStringLiteral("gnome-terminal"),
                           QStringLiteral("konsole"), QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"),
                           QStringLiteral("lxterminal"), QStringLiteral("qterminal"), QStringLiteral("tilix"),
                           QStringLiteral("kitty"), QStringLiteral("alacritty"), QStringLiteral("foot"),
                           QStringLiteral("xterm")});
}

QString FindDiskUtility()
{
    return FirstInstalled(
        {QStringLiteral("gnome-disks"), QStringLiteral("partitionmanager"), QStringLiteral("gparted")});
}

bool LaunchApplication(const DesktopEntry& entry, const QStringList& files, const QString& workingDirectory)
{
    QStringList argv = ExpandExecLine(entry, files);
    if (argv.isEmpty())
        return false;
    if (entry.terminal) {
        const QString terminal = FindTerminal();
        if (terminal.isEmpty())
            return false;
        argv.prepend(QStringLiteral("-e"));
        argv.prepend(terminal);
    }
    const QString program = argv.takeFirst();
    const QString folder = entry.workingDirectory.isEmpty() ? workingDirectory : entry.workingDirectory;
    return StartDetached(program, argv, folder);
}
