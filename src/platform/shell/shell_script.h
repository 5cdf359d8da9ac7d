// A shell script written by a desktop entry, with file names and other values put into
// it as data, never as code.
//
// The script's own text is followed as a POSIX shell reads it, so that each value is
// quoted for the place it lands in: single-quoted where the script is unquoted, its
// quotes escaped inside the script's single quotes, its $ ` " \ escaped inside double
// quotes. Where the script uses a form whose quoting is not followed here (backquotes,
// here-documents, comments, case patterns, quotes inside ${...}, eval, a dangling \ or
// $), no value is put in at all: better an entry that does not start than a name that
// runs.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

class ShellScript {
public:
    // Text of the entry's own script, read as code.
    void AppendCode(QStringView code);
    // A value that must stay one piece of data; false when the place it would land in
    // is not followed, in which case the script must not be run.
    bool AppendValue(QStringView value);

    const QString& Text() const { return text_; }

private:
    enum class Mode { Plain, SingleQuoted, DoubleQuoted, Braced };
    struct Level {
        Mode mode;
        char16_t closer; // what ends a nested level: ')' or '}'
    };

    void Read(char16_t c);
    void ReadPlain(char16_t c);
    void EndWord();

    QString text_;
    std::vector<Level> levels_{{Mode::Plain, u'\0'}};
    bool lost_ = false;
    bool escaping_ = false; // after a backslash that quotes the next character
    bool afterDollar_ = false;
    bool afterLess_ = false;
    // The unquoted word being read, quotes included, to tell the words that change how
    // the rest is read.
    QString word_;
    bool inWord_ = false;
};
