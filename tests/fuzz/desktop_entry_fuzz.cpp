// Desktop entries, their Exec lines and mimeapps.list, as any program or user may have
// written them: lists read back as they were written, and a launch takes its program
// from the entry and each file as one whole argument, never the other way round.
#include <fstream>
#include <string>

#include <QString>
#include <QStringList>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/shell/desktop_entry.h"
#include "platform/shell/exec_line.h"
#include "platform/shell/key_file.h"

namespace {

// One item of a list value, escaped as a desktop file writes it.
QString EscapedItem(const QString& item)
{
    QString escaped;
    for (const QChar c : item) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u';')
            escaped += QStringLiteral("\\;");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u' ')
            escaped += QStringLiteral("\\s");
        else
            escaped += c;
    }
    return escaped;
}

// Every key of every group holds a list that, written back escaped, reads as itself.
void ListsReadBack(const KeyFile& file, std::string_view text)
{
    for (std::string_view line : fuzz::Split(text, '\n')) {
        const QString trimmed = QString::fromUtf8(line).trimmed();
        if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
            continue;
        const QString group = trimmed.mid(1, trimmed.size() - 2);
        for (const QString& key : file.Keys(group)) {
            FUZZ_CHECK(!key.isEmpty() && !key.contains(u'=') && key == key.trimmed());
            const QStringList items = file.ListValue(group, key);
            QStringList escaped;
            for (const QString& item : items) {
                FUZZ_CHECK(!item.isEmpty());
                escaped.append(EscapedItem(item));
            }
            KeyFile again;
            again.Parse(QStringLiteral("[G]\nList=%1;\n").arg(escaped.join(u';')).toUtf8());
            FUZZ_CHECK(again.ListValue(QStringLiteral("G"), QStringLiteral("List")) == items);
        }
    }
}

// A launch of an entry that names its program plainly runs that program, and a file
// given alone to a code standing alone is one argument, whatever its name holds.
void LaunchKeepsProgramAndFiles(const DesktopEntry& entry, const QStringList& files)
{
    const QStringList words = SplitExecLine(entry.exec);
    const QStringList argv = ExpandExecLine(entry, files);
    if (words.isEmpty()) {
        FUZZ_CHECK(argv.isEmpty());
        return;
    }
    if (!argv.isEmpty() && !words[0].contains(u'%'))
        FUZZ_CHECK(argv[0] == words[0]);
    FUZZ_CHECK(argv.size() <= words.size() * (files.size() + 2));
    if (words.contains(QStringLiteral("%f")) && !argv.isEmpty() && !files.isEmpty() && !files[0].isEmpty())
        FUZZ_CHECK(argv.contains(files[0]));
}

} // namespace

// The input is a desktop entry, then after a form feed a mimeapps.list, then after
// each further form feed the name of a file to open.
FUZZ_TARGET(desktop_entry)
{
    static const fuzz::ScratchFolder folder;
    const std::vector<std::string_view> parts = fuzz::Split(input, '\f');
    QStringList files;
    for (std::size_t i = 2; i < parts.size(); ++i)
        files.append(QString::fromUtf8(parts[i]));

    KeyFile entryFile;
    entryFile.Parse(QByteArrayView(parts[0].data(), static_cast<qsizetype>(parts[0].size())));
    ListsReadBack(entryFile, parts[0]);
    if (parts.size() > 1) {
        KeyFile mimeApps;
        mimeApps.Parse(QByteArrayView(parts[1].data(), static_cast<qsizetype>(parts[1].size())));
        ListsReadBack(mimeApps, parts[1]);
    }

    // As read from the disk, where the program checks that it is installed.
    const std::string path = folder.path() + "/entry.desktop";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << parts[0];
    DesktopEntry entry;
    if (ReadDesktopEntry(QString::fromStdString(path), QStringLiteral("entry.desktop"), entry))
        LaunchKeepsProgramAndFiles(entry, files);
    // And any Exec line at all, installed or not.
    DesktopEntry any;
    any.exec = QString::fromUtf8(parts[0]);
    any.name = QStringLiteral("Name");
    any.icon = QStringLiteral("icon");
    LaunchKeepsProgramAndFiles(any, files);
}
