/*
 * Finds programs on the PATH and starts them detached, reporting any failure as a LaunchResult.
 * LaunchApplication expands a desktop entry's Exec line with the files and wraps it in the
 * terminal from FindTerminal when the entry asks for one. StartDetached then runs it with standard
 * input from the null device. ProgramName works the other way: it matches an executable's
 * canonical path against the first word of each installed entry's Exec line.
 */
#include "application_launch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "desktop_applications.h"
#include "exec_line.h"

namespace {

// Names are tried in list order, so the first installed one wins; the result is empty when none is
// found.
QString FirstInstalled(const QStringList& programs)
{
    for (const QString& program : programs) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The file a program name or path comes to, through links such as the system's
// choice of terminal; empty when it is not installed.
QString InstalledFile(const QString& program)
{
    // A name with a slash is taken as a path and not searched for. canonicalFilePath resolves
    // links and gives empty for a file that does not exist.
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

} // namespace

QString LaunchFailureText(const LaunchResult& result)
{
    // Every enumerator has a case; the final return is reached only by a value outside them.
    switch (result.failure) {
    case LaunchFailure::None:
        return {};
    case LaunchFailure::NotFound:
        return QCoreApplication::translate("Texts", "The item could not be found.");
    case LaunchFailure::NoHandler:
        return QCoreApplication::translate("Texts", "No installed program opens this kind of item.");
    case LaunchFailure::NoTerminal:
        return QCoreApplication::translate("Texts", "No terminal emulator is installed.");
    case LaunchFailure::NoDiskUtility:
        return QCoreApplication::translate("Texts", "No disk utility is installed.");
    case LaunchFailure::NoLocalFolder:
        return QStringLiteral("A terminal can only start in a folder on this computer.");
    case LaunchFailure::HandlerNeedsTerminal:
        return QStringLiteral("%1 runs in a terminal, and no terminal emulator is installed.").arg(result.program);
    case LaunchFailure::CannotStart:
        return QStringLiteral("%1 could not be started: %2").arg(result.program, result.reason);
    }
    return {};
}

LaunchResult StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                           const QString& name)
{
    // The QProcess only carries the settings; startDetached leaves the child running after this
    // object is destroyed on return.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    // Standard input comes from the null device, so the child cannot read this process's input.
    process.setStandardInputFile(QProcess::nullDevice());
    LaunchResult result;
    // The name is set even on success, so a caller can say what was started.
    result.program = name;
    if (!process.startDetached()) {
        result.failure = LaunchFailure::CannotStart;
        result.reason = process.errorString();
    }
    return result;
}

QString FindTerminal()
{
    // $TERMINAL names a program, possibly by its full path; it is never run through a
    // shell, so its value cannot smuggle in a command.
    const QString chosen = qEnvironmentVariable("TERMINAL").trimmed();
    // A $TERMINAL that is not found falls back to the list instead of failing.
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

QString ProgramName(const QString& executable)
{
    const QString file = InstalledFile(executable);
    if (!file.isEmpty()) {
        // Every desktop file is read on each call. The first entry with a name whose Exec program
        // resolves to the same file supplies the name.
        for (const DesktopEntry& entry : InstalledApplications()) {
            const QStringList words = SplitExecLine(entry.exec);
            if (!entry.name.isEmpty() && !words.isEmpty() && InstalledFile(words.first()) == file)
                return entry.name;
        }
    }
    // The fallback is the bare file name: "/usr/bin/foo" gives "foo".
    return QFileInfo(executable).fileName();
}

LaunchResult LaunchApplication(const DesktopEntry& entry, const QStringList& files, const QString& workingDirectory)
{
    const QString name = entry.name.isEmpty() ? entry.id : entry.name;
    QStringList argv = ExpandExecLine(entry, files);
    // An empty expansion means the Exec line could not be used, so nothing is run.
    if (argv.isEmpty())
        return {LaunchFailure::CannotStart, name,
                QCoreApplication::translate("Texts", "Its command line cannot be used.")};
    if (entry.terminal) {
        const QString terminal = FindTerminal();
        if (terminal.isEmpty())
            return {LaunchFailure::HandlerNeedsTerminal, name, {}};
        // The two prepends give [terminal, "-e", program, arguments…]; an Exec of "htop" becomes
        // the terminal, "-e", "htop".
        argv.prepend(QStringLiteral("-e"));
        argv.prepend(terminal);
    }
    // takeFirst removes the program, so argv keeps only its arguments.
    const QString program = argv.takeFirst();
    const QString folder = entry.workingDirectory.isEmpty() ? workingDirectory : entry.workingDirectory;
    return StartDetached(program, argv, folder, name);
}
