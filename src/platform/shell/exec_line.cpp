#include "exec_line.h"

#include "desktop_entry.h"

QStringList SplitExecLine(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                word += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == u'"') {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return {};
    if (inWord)
        words.append(word);
    return words;
}

QStringList ExpandExecLine(const DesktopEntry& entry, const QStringList& files)
{
    const QStringList words = SplitExecLine(entry.exec);
    if (words.isEmpty())
        return {};

    QStringList argv;
    for (const QString& word : words) {
        if (word == u"%F" || word == u"%U") {
            argv += files;
            continue;
        }
        if (word == u"%i") {
            if (!entry.icon.isEmpty())
                argv << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        QString expanded;
        bool onlyCodes = true;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != u'%' || i + 1 == word.size()) {
                expanded += word[i];
                onlyCodes = false;
                continue;
            }
            switch (word[++i].unicode()) {
            case u'f':
            case u'u':
            case u'F':
            case u'U':
                if (!files.isEmpty())
                    expanded += files.first();
                break;
            case u'c':
                expanded += entry.name;
                break;
            case u'k':
                expanded += entry.filePath;
                break;
            case u'i':
                expanded += entry.icon;
                break;
            case u'%':
                expanded += u'%';
                onlyCodes = false;
                break;
            default:
                break;
            }
        }
        // A word made only of codes with nothing to say disappears rather than becoming
        // an empty argument.
        if (!expanded.isEmpty() || !onlyCodes)
            argv.append(expanded);
    }
    return argv;
}
