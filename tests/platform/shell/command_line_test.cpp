#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/shell/command_line.h"

namespace {

using Args = std::vector<std::u16string>;

struct SplitCase {
    const char16_t* line;
    Args arguments;
};

} // namespace

TEST(CommandLineToArgvW, ClassicCases)
{
    const SplitCase cases[] = {
        {u"prog a b", {u"prog", u"a", u"b"}},
        {u"prog\ta\t\tb   ", {u"prog", u"a", u"b"}},
        {u"\"C:\\Program Files\\tw.exe\" C:\\", {u"C:\\Program Files\\tw.exe", u"C:\\"}},
        // The program path has no escapes, and its closing quote ends it.
        {u"\"C:\\dir\\\"x y", {u"C:\\dir\\", u"x", u"y"}},
        {u"C:\\a\\\"b c", {u"C:\\a\\\"b", u"c"}},
        // A line starting with white space has an empty program path.
        {u"  prog", {u"", u"prog"}},
        {u"p \"a b\" c", {u"p", u"a b", u"c"}},
        {u"p ab\"c d\"e", {u"p", u"abc de"}},
        {u"p a\\\\b", {u"p", u"a\\\\b"}},
        {u"p a\\\\\\\\\"b c\"", {u"p", u"a\\\\b c"}},
        {u"p a\\\\\\\"b", {u"p", u"a\\\"b"}},
        {u"p \"C:\\temp\\\\\" d", {u"p", u"C:\\temp\\", u"d"}},
        {u"p \"C:\\temp\\\" d", {u"p", u"C:\\temp\" d"}},
        {u"p \"\" \"\"", {u"p", u"", u""}},
        {u"p \"\"\"", {u"p", u"\""}},
        // Two quotes inside quotes are a literal quote, and the quoting ends there.
        {u"p \"a\"\"b c\"", {u"p", u"a\"b", u"c"}},
        {u"p -sreport", {u"p", u"-sreport"}},
        {u"p \"unterminated arg", {u"p", u"unterminated arg"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineToArgvW(c.line), c.arguments)
            << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
}

TEST(CommandLineToArgvW, EmptyLineGivesTheProgramAlone)
{
    EXPECT_EQ(CommandLineToArgvW(u"").size(), 1u);
}

TEST(CommandLine, QuotedArgumentsSplitBackExactly)
{
    // Arguments made of the characters that matter to the rules, plus text that does not.
    const char16_t alphabet[] = {u'a', u'Z', u' ', u'\t', u'"', u'\\', u'\\', u'"', u'-', u'\u00e9', 0xDC80};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> count(0, 5);
    std::uniform_int_distribution<int> length(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    for (int round = 0; round < 5000; ++round) {
        Args arguments{u"C:\\Program Files\\tw.exe"};
        std::u16string line = u"\"" + arguments[0] + u"\"";
        for (int n = count(random); n > 0; --n) {
            std::u16string argument;
            for (int k = length(random); k > 0; --k)
                argument += alphabet[pick(random)];
            line += u' ';
            line += QuoteArgument(argument);
            arguments.push_back(argument);
        }
        ASSERT_EQ(CommandLineToArgvW(line), arguments) << "round " << round;
    }
}

TEST(CommandLine, ProcessArgumentsComeBackAsGiven)
{
    // Host arguments are bytes: an invalid UTF-8 byte survives as a lone surrogate.
    const char* argv[] = {"/opt/tw/tarnwick", "C:\\Data\\", "two words", "say \"hi\"\\", "", "caf\xc3\xa9", "bad\xff"};
    SetProcessArguments(static_cast<int>(std::size(argv)), argv);
    const Args expected{u"/opt/tw/tarnwick",
                        u"C:\\Data\\",
                        u"two words",
                        u"say \"hi\"\\",
                        u"",
                        u"caf\u00e9",
                        std::u16string(u"bad") + char16_t(0xDCFF)};
    EXPECT_EQ(CommandLineToArgvW(GetCommandLineW()), expected);
}
