/*
 * Records the user's default application for a MIME type by editing mimeapps.list in the user
 * configuration folder. RememberDefaultApplication checks both names and reads the existing file,
 * if there is one. WithDefault then rewrites the text line by line, setting only the type's entry
 * in the [Default Applications] group. ReplaceFileAtomically writes the result back, and other
 * lines are kept as they were.
 */
#include "remembered_application.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include "platform/kernel/atomic_file.h"
#include "xdg_dirs.h"

namespace {

const QByteArray kGroup = QByteArrayLiteral("[Default Applications]");

// A name that cannot break the line it stands in or be read as something else.
bool Fits(const QByteArray& name)
{
    // Rejects control bytes, spaces and every character with a meaning in a key file line, so the
    // "type=id;" entry written below reads back as exactly one key holding one list item.
    if (name.isEmpty())
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '=' || c == ';' || c == '[' || c == ']' || c == '#' ||
            c == '\\' || c == ' ')
            return false;
    return true;
}

bool IsGroupHeader(const QByteArray& line)
{
    // Any line starting with '[' after trimming ends the group, even one that is not a well-formed
    // header.
    return line.trimmed().startsWith('[');
}

QByteArray KeyOf(const QByteArray& line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

QByteArray WithDefault(const QByteArray& old, const QByteArray& type, const QByteArray& id)
{
    QList<QByteArray> lines = old.split('\n');
    // A file ending in a newline splits into a final empty piece. Dropping it lets the join below
    // restore exactly one newline.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray entry = type + '=' + id + ';';

    qsizetype group = -1;
    // Only the first matching header is used; the same group appearing again later is left alone.
    for (qsizetype i = 0; i < lines.size() && group < 0; ++i)
        if (lines[i].trimmed() == kGroup)
            group = i;
    if (group < 0) {
        // A missing group is appended after a blank separator line, unless the file is empty or
        // already ends in a blank line.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines << kGroup << entry;
    } else {
        qsizetype end = group + 1;
        while (end < lines.size() && !IsGroupHeader(lines[end]))
            ++end;
        qsizetype found = -1;
        for (qsizetype i = group + 1; i < end && found < 0; ++i)
            if (KeyOf(lines[i]) == type)
                found = i;
        if (found >= 0) {
            // Example: the line "text/plain=a.desktop;" becomes "text/plain=b.desktop;" when
            // b.desktop is chosen for text/plain.
            lines[found] = entry;
        } else {
            // After the group's last entry, before the blank lines that part it from the next.
            qsizetype at = end;
            // Example: for the lines [Default Applications], x=y;, a blank line, then [Added
            // Associations], end is 3. Stepping back over the blank line gives 2, so the new entry
            // follows x=y;.
            while (at > group + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return lines.join('\n') + '\n';
}

} // namespace

bool RememberDefaultApplication(const QString& mimeType, const QString& desktopId)
{
    const QByteArray type = mimeType.toUtf8();
    const QByteArray id = desktopId.toUtf8();
    // The type must also contain '/', as every MIME type name does.
    if (!Fits(type) || !type.contains('/') || !Fits(id))
        return false;
    const QString folder = XdgConfigHome();
    if (!QDir().mkpath(folder))
        return false;
    const QString path = folder + QStringLiteral("/mimeapps.list");
    QByteArray old;
    QFile file(path);
    // A missing file counts as empty. A file that exists but cannot be read aborts the call, so it
    // is never replaced by a file holding only the new entry.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        old = file.readAll();
    }
    const QByteArray updated = WithDefault(old, type, id);
    return ReplaceFileAtomically(QFile::encodeName(path).toStdString(),
                                 std::string_view(updated.constData(), static_cast<std::size_t>(updated.size())),
                                 0644) != FALSE;
}
