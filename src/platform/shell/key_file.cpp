#include "key_file.h"

#include <QFile>

namespace {

QString Unescape(const QString& raw, bool keepSemicolonEscape)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\' || i + 1 == raw.size()) {
            text += raw[i];
            continue;
        }
        const QChar next = raw[++i];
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
        else if (next == u';' && keepSemicolonEscape)
            text += QStringLiteral("\\;");
        else
            text += u'\\', text += next;
    }
    return text;
}

} // namespace

bool KeyFile::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || group.isEmpty())
            continue;
        const QString key = line.left(equals).trimmed();
        auto& values = groups_[group];
        // The first definition of a key counts; later duplicates are ignored.
        if (!values.contains(key)) {
            values.insert(key, line.mid(equals + 1).trimmed());
            keyOrder_[group].append(key);
        }
    }
    return true;
}

QString KeyFile::RawValue(const QString& group, const QString& key) const
{
    return groups_.value(group).value(key);
}

QString KeyFile::Value(const QString& group, const QString& key) const
{
    return Unescape(RawValue(group, key), false);
}

bool KeyFile::BoolValue(const QString& group, const QString& key) const
{
    return Value(group, key) == u"true";
}

QStringList KeyFile::ListValue(const QString& group, const QString& key) const
{
    const QString text = Unescape(RawValue(group, key), true);
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u';') {
            item += u';';
            ++i;
        } else if (text[i] == u';') {
            if (!item.isEmpty())
                items.append(item);
            item.clear();
        } else {
            item += text[i];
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
