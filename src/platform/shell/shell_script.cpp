/*
 * Follows a POSIX shell script's quoting state character by character as its code is appended, so
 * that each value appended later is quoted for the mode in force at its spot. levels_ is a stack
 * of nested ( ), $( ) and ${ } levels, each with its own quoting mode. escaping_, afterDollar_ and
 * afterLess_ carry one character of lookahead. Once lost_ is set, reading stops and every later
 * value is refused. Values feed no characters to the reader, so code and values may be appended in
 * any interleaving.
 */
#include "shell_script.h"

namespace {

bool EndsWord(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u';' || c == u'&' || c == u'|' || c == u'(' || c == u')' ||
           c == u'<' || c == u'>';
}

QString SingleQuotesEscaped(QStringView value)
{
    return value.toString().replace(u'\'', QStringLiteral("'\\''"));
}

} // namespace

void ShellScript::AppendCode(QStringView code)
{
    text_ += code;
    for (const QChar c : code)
        Read(c.unicode());
}

bool ShellScript::AppendValue(QStringView value)
{
    // A pending \ or $ would join the quoting put in front of the value ("\'" or "$'").
    if (lost_ || escaping_ || afterDollar_)
        return false;
    // A value between two '<' keeps them apart, so the second one starts a new redirection rather
    // than a here-document.
    afterLess_ = false;
    if (value.isEmpty())
        return true;
    switch (levels_.back().mode) {
    case Mode::Plain:
        text_ += u'\'' + SingleQuotesEscaped(value) + u'\'';
        // The word gains a quote character, so keyword text cannot match across the value: code
        // "ev", a value, then code "al" leaves word_ as "ev'al", not "eval".
        word_ += u'\'';
        inWord_ = true;
        return true;
    case Mode::SingleQuoted:
        text_ += SingleQuotesEscaped(value);
        return true;
    case Mode::DoubleQuoted:
        for (const QChar c : value) {
            if (c == u'$' || c == u'`' || c == u'"' || c == u'\\')
                text_ += u'\\';
            text_ += c;
        }
        return true;
    // Quotes inside ${...} are not followed, so a value there is refused.
    case Mode::Braced:
        break;
    }
    return false;
}

void ShellScript::Read(char16_t c)
{
    if (lost_)
        return;
    Level& level = levels_.back();
    // The character after a backslash is passed over without changing the mode.
    if (escaping_) {
        escaping_ = false;
        return;
    }
    if (afterDollar_) {
        afterDollar_ = false;
        // $( opens a nested plain level that ')' closes, and it clears the word so that keyword
        // checks start afresh inside it.
        if (c == u'(') {
            levels_.push_back({Mode::Plain, u')'});
            EndWord();
            return;
        }
        if (c == u'{') {
            levels_.push_back({Mode::Braced, u'}'});
            return;
        }
        if (c == u'\'' && level.mode == Mode::Plain) {
            lost_ = true; // $'...' reads backslashes inside its quotes
            return;
        }
    }
    // Any other character after $ is read in the current mode as usual.
    switch (level.mode) {
    case Mode::SingleQuoted:
        if (c == u'\'')
            level.mode = Mode::Plain;
        return;
    case Mode::DoubleQuoted:
        if (c == u'\\')
            escaping_ = true;
        else if (c == u'"')
            level.mode = Mode::Plain;
        else if (c == u'$')
            afterDollar_ = true;
        else if (c == u'`')
            lost_ = true;
        return;
    case Mode::Braced:
        // ${name} and ${name:-word}; quotes inside are read differently by different shells.
        if (c == u'}')
            levels_.pop_back();
        else if (c == u'\'' || c == u'"' || c == u'`' || c == u'\\' || c == u'$')
            lost_ = true;
        return;
    case Mode::Plain:
        ReadPlain(c);
        return;
    }
}

void ShellScript::ReadPlain(char16_t c)
{
    const bool afterLess = afterLess_;
    afterLess_ = false;
    if (EndsWord(c)) {
        EndWord();
        if (c == u'<') {
            // afterLess holds only when the previous character was '<', so "<<" sets lost_; a lone
            // '<' only primes the next one.
            lost_ = afterLess; // a here-document
            afterLess_ = true;
        } else if (c == u'(') {
            levels_.push_back({Mode::Plain, u')'});
        } else if (c == u')') {
            // A ')' closes only a level opened by '(' or '$('; on the base level it is taken as a
            // case pattern.
            if (levels_.size() > 1 && levels_.back().closer == u')')
                levels_.pop_back();
            else
                lost_ = true;
        }
        return;
    }
    // '#' starts a comment only at the start of a word; inside a word, as in a#b, it is an
    // ordinary character.
    if (c == u'#' && !inWord_) {
        lost_ = true; // a comment, whose quotes mean nothing
        return;
    }
    word_ += c;
    inWord_ = true;
    switch (c) {
    case u'\\':
        escaping_ = true;
        break;
    case u'\'':
        // The opening quote stays in word_ but the quoted characters are not added, so a quoted
        // word never matches a keyword.
        levels_.back().mode = Mode::SingleQuoted;
        break;
    case u'"':
        levels_.back().mode = Mode::DoubleQuoted;
        break;
    case u'$':
        afterDollar_ = true;
        break;
    case u'`':
        lost_ = true;
        break;
    default:
        break;
    }
}

void ShellScript::EndWord()
{
    // A case pattern's lone ")" would throw the nesting off; eval reads its words again
    // as code.
    if (word_ == u"case" || word_ == u"eval")
        lost_ = true;
    word_.clear();
    inWord_ = false;
}
