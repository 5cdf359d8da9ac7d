// The command line: joined from argv by this process, split again by the running one,
// and its -s switch and places read from what the split gives.
#include <string>
#include <vector>

#include "app/command_line_requests.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/shell/command_line.h"

namespace {

// An argument's text back to the bytes it was decoded from: lone surrogates U+DC80 +
// byte stand for bytes that were no UTF-8.
std::string ArgumentBytes(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xDC80 && code <= 0xDCFF) {
            bytes += static_cast<char>(code - 0xDC00);
            continue;
        }
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

// argv as main receives it (the input's zero bytes end each argument) joins into a line
// that splits back into the very same bytes; only a quote in the program path, which has
// no escape, comes back as its private-use stand-in.
void JoinedArgumentsSplitBack(std::string_view input)
{
    std::vector<std::string> argv;
    for (std::string_view part : fuzz::Split(input, '\0'))
        argv.emplace_back(part);
    std::vector<const char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(argument.c_str());
    SetProcessArguments(static_cast<int>(pointers.size()), pointers.data());
    const std::vector<std::u16string> split = CommandLineToArgvW(GetCommandLineW());
    FUZZ_CHECK(split.size() == argv.size());
    std::string program = argv[0];
    for (std::size_t at = program.find('"'); at != std::string::npos; at = program.find('"', at))
        program.replace(at, 1, "\xEF\x80\xA2");
    FUZZ_CHECK(ArgumentBytes(split[0]) == program);
    for (std::size_t i = 1; i < argv.size(); ++i)
        FUZZ_CHECK(ArgumentBytes(split[i]) == argv[i]);
}

// Any line, however it was typed: no argument longer than the line, and quoting what the
// split gave, then splitting again, changes nothing. Each switch asks for at most one
// thing, and a search asks for exactly what followed its -s.
void AnyLineSplitsStably(std::u16string_view line)
{
    if (line.empty())
        return;
    const std::vector<std::u16string> arguments = CommandLineToArgvW(line);
    FUZZ_CHECK(!arguments.empty() && arguments.size() <= line.size() + 1);
    std::u16string again = u"\"program\"";
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        FUZZ_CHECK(arguments[i].size() <= line.size());
        again += u' ';
        again += QuoteArgument(arguments[i]);
    }
    const std::vector<std::u16string> resplit = CommandLineToArgvW(again);
    FUZZ_CHECK(resplit.size() == arguments.size());
    FUZZ_CHECK(std::equal(resplit.begin() + 1, resplit.end(), arguments.begin() + 1));

    const std::vector<CommandLineRequest> requests = CommandLineRequests(line);
    FUZZ_CHECK(requests.size() < arguments.size());
    for (const CommandLineRequest& request : requests) {
        if (request.kind == CommandLineRequest::Place)
            FUZZ_CHECK(!request.text.starts_with(u'-') && !request.text.starts_with(u'/'));
    }
}

// Whatever the search text, -s hands it over exactly and asks for nothing else.
void SearchTextArrivesWhole(std::u16string_view text)
{
    const std::u16string line = u"\"program\" " + QuoteArgument(u"-s" + std::u16string(text));
    const std::vector<CommandLineRequest> requests = CommandLineRequests(line);
    FUZZ_CHECK(requests.size() == 1);
    FUZZ_CHECK(requests[0].kind == CommandLineRequest::Search && requests[0].text == text);
}

} // namespace

FUZZ_TARGET(command_line)
{
    JoinedArgumentsSplitBack(input);
    const std::u16string text = fuzz::AsUtf16(input);
    AnyLineSplitsStably(text);
    SearchTextArrivesWhole(text);
}
