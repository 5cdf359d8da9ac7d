#include "exec_line.h"

#include <optional>
#include <vector>

#include "desktop_entry.h"
#include "shell_script.h"

namespace {

struct ExecWord {
    QString text;
    // Written wholly or partly inside double quotes.
    bool quoted = false;
};

// Empty for an unterminated quote.
std::vector<ExecWord> SplitWords(const QString& exec)
{
    std::vector<ExecWord> words;
    ExecWord word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                word.text += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                word.text += c;
            }
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words.push_back(std::move(word));
            word = ExecWord{};
            inWord = false;
        } else if (c == u'"') {
            quoted = true;
            word.quoted = true;
            inWord = true;
        } else {
            word.text += c;
            inWord = true;
        }
    }
    if (quoted)
        return {};
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

// What a field code inside a larger word stands for; nothing for deprecated codes.
std::optional<QString> FieldValue(QChar code, const DesktopEntry& entry, const QStringList& files)
{
    switch (code.unicode()) {
    case u'f':
    case u'u':
    case u'F':
    case u'U':
        return files.isEmpty() ? QString() : files.first();
    case u'c':
        return entry.name;
    case u'k':
        return entry.filePath;
    case u'i':
        return entry.icon;
    default:
        return std::nullopt;
    }
}

// A word with field codes in it becomes one argument. A quoted one is, in practice, a
// shell script ("sh -c \"wc -c %f > log\""), so its values are quoted for that shell;
// the others (--open=%u) take the values as they are, since no shell reads them.
// Nothing when a value cannot be put in safely.
std::optional<QString> ExpandWord(const ExecWord& word, const DesktopEntry& entry, const QStringList& files,
                                  bool& onlyCodes)
{
    const QString& text = word.text;
    ShellScript script;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool literal = text[i] != u'%' || i + 1 == text.size() || text[i + 1] == u'%';
        if (literal) {
            const QChar c = text[i];
            i += c == u'%' && i + 1 < text.size() ? 1 : 0;
            script.AppendCode(QStringView(&c, 1));
            plain += c;
            onlyCodes = false;
            continue;
        }
        const std::optional<QString> value = FieldValue(text[++i], entry, files);
        if (!value)
            continue;
        if (word.quoted && !script.AppendValue(*value))
            return std::nullopt;
        plain += *value;
    }
    return word.quoted ? script.Text() : plain;
}

} // namespace

QStringList SplitExecLine(const QString& exec)
{
    QStringList words;
    for (ExecWord& word : SplitWords(exec))
        words.append(std::move(word.text));
    return words;
}

QStringList ExpandExecLine(const DesktopEntry& entry, const QStringList& files)
{
    const std::vector<ExecWord> words = SplitWords(entry.exec);
    if (words.empty())
        return {};

    QStringList argv;
    for (const ExecWord& word : words) {
        // A field code standing alone, quoted or not, is whole arguments of its own.
        if (word.text == u"%F" || word.text == u"%U") {
            argv += files;
            continue;
        }
        if (word.text == u"%i") {
            if (!entry.icon.isEmpty())
                argv << QStringLiteral("--icon") << entry.icon;
            continue;
        }
        const bool standsAlone = word.text.size() == 2 && word.text[0] == u'%';
        // An empty word ("") holds no code: it is an empty argument the line asks for, and
        // dropping it would make the next word the program.
        bool onlyCodes = !word.text.isEmpty();
        const std::optional<QString> expanded =
            ExpandWord(standsAlone ? ExecWord{word.text, false} : word, entry, files, onlyCodes);
        if (!expanded)
            return {};
        // A word made only of codes with nothing to say disappears rather than becoming
        // an empty argument.
        if (!expanded->isEmpty() || !onlyCodes)
            argv.append(*expanded);
    }
    return argv;
}
