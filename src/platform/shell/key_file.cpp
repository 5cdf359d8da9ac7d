/*
 * Reads a key file into a map from groups to key/value pairs, and keeps each group's key order in
 * a separate list. Load reads the whole file and hands it to Parse, which may be called again to
 * add more text. The stored values keep their escapes. Escapes are resolved only when a value is
 * asked for: Value does this through Unescape, and ListValue does it in its own pass, which also
 * splits on semicolons.
 */
#include "key_file.h"

#include <QFile>

namespace {

// Appends what a backslash followed by `next` stands for; a pair without a meaning stays
// as written.
void AppendEscaped(QChar next, QString& text)
{
    if (next == u's')
        text += u' ';
    else if (next == u'n')
        text += u'\n';
    else if (next == u't')
        text += u'\t';
    else if (next == u'r')
        text += u'\r';
    else if (next == u'\\')
        text += u'\\';
    else
        text += u'\\', text += next;
}

QString Unescape(const QString& raw)
{
    QString text;
    text.reserve(raw.size());
    // A backslash that is the last character has nothing after it, so it is kept as written.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size())
            AppendEscaped(raw[++i], text);
        else
            text += raw[i];
    }
    return text;
}

} // namespace

bool KeyFile::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Parse(file.readAll());
    return true;
}

void KeyFile::Parse(QByteArrayView text)
{
    QString group;
    while (!text.isEmpty()) {
        // Each pass takes the text up to the next newline, or the rest when there is none, then
        // drops that line and its newline; trimmed() also removes a "\r" before the newline.
        const qsizetype end = text.indexOf('\n');
        const QString line = QString::fromUtf8(text.first(end < 0 ? text.size() : end)).trimmed();
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A bracketed line switches the group. Pairs seen before any group, and lines with no '='
        // or with '=' first, are skipped.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        // groups_[group] creates the group on its first pair, so a group holding only comments is
        // never stored and Keys returns an empty list for it.
        auto& values = groups_[group];
        // The first definition of a key counts; later duplicates are ignored.
        if (!values.contains(key)) {
            values.insert(key, line.mid(equals + 1).trimmed());
            keyOrder_[group].append(key);
        }
    }
}

QString KeyFile::RawValue(const QString& group, const QString& key) const
{
    return groups_.value(group).value(key);
}

QString KeyFile::Value(const QString& group, const QString& key) const
{
    return Unescape(RawValue(group, key));
}

bool KeyFile::BoolValue(const QString& group, const QString& key) const
{
    // Only the exact text "true" counts; "True" or "1" give false.
    return Value(group, key) == u"true";
}

QStringList KeyFile::ListValue(const QString& group, const QString& key) const
{
    // Escapes are resolved in the pass that splits, so that an item ending in an escaped
    // backslash ("C:\\;" in the file) still ends at the separator after it.
    const QString raw = RawValue(group, key);
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[++i];
            if (next == u';')
                item += u';';
            else
                AppendEscaped(next, item);
        } else if (raw[i] == u';') {
            if (!item.isEmpty())
                items.append(item);
            item.clear();
        } else {
            item += raw[i];
        }
    }
    if (!item.isEmpty())
        items.append(item);
    return items;
}

QStringList KeyFile::Keys(const QString& group) const
{
    return keyOrder_.value(group);
}
