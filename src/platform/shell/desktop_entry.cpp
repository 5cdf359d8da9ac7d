/*
 * Reads one .desktop file into a DesktopEntry. The entry is kept only when its Type is
 * Application, it is not Hidden, and its program can be found. ReadDesktopEntry loads the key
 * file, checks the type and the Hidden flag, and fills every field from the "Desktop Entry" group.
 * It then tests TryExec, and the first word of Exec, with IsInstalled.
 */
#include "desktop_entry.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "exec_line.h"
#include "key_file.h"

namespace {

const QString kGroup = QStringLiteral("Desktop Entry");

// A name with a slash is treated as a path and must be an executable regular file. A bare name
// such as "gedit" is searched for in the PATH folders.
bool IsInstalled(const QString& program)
{
    if (program.isEmpty())
        return false;
    if (program.contains(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

bool ReadDesktopEntry(const QString& filePath, const QString& id, DesktopEntry& entry)
{
    KeyFile file;
    if (!file.Load(filePath))
        return false;
    if (file.Value(kGroup, QStringLiteral("Type")) != u"Application" ||
        file.BoolValue(kGroup, QStringLiteral("Hidden")))
        return false;

    // Reset first so that no field of an earlier entry survives. The entry is filled even when the
    // program checks below then return false.
    entry = DesktopEntry{};
    entry.id = id;
    entry.filePath = filePath;
    entry.name = file.Value(kGroup, QStringLiteral("Name"));
    entry.exec = file.Value(kGroup, QStringLiteral("Exec"));
    entry.icon = file.Value(kGroup, QStringLiteral("Icon"));
    entry.workingDirectory = file.Value(kGroup, QStringLiteral("Path"));
    entry.mimeTypes = file.ListValue(kGroup, QStringLiteral("MimeType"));
    entry.terminal = file.BoolValue(kGroup, QStringLiteral("Terminal"));
    entry.noDisplay = file.BoolValue(kGroup, QStringLiteral("NoDisplay"));

    const QString tryExec = file.Value(kGroup, QStringLiteral("TryExec"));
    if (!tryExec.isEmpty() && !IsInstalled(tryExec))
        return false;
    // Exec is split with its quoting, so a quoted program path with spaces is tested whole. An
    // unterminated quote gives no words, and the entry is refused.
    const QStringList words = SplitExecLine(entry.exec);
    return !words.isEmpty() && IsInstalled(words.first());
}
