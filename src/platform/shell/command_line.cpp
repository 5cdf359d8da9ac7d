/*
 * Keeps the process's command line as one UTF-16 string, and splits such strings back into
 * arguments; QuoteArgument and CommandLineToArgvW are exact inverses. JoinArguments builds the
 * string once, under a mutex. Its input is the argv that SetProcessArguments records, or, when
 * GetCommandLineW is called first, the arguments read from /proc/self/cmdline. DecodeArgument
 * turns each argument's bytes into UTF-16 without losing a byte. The program path is quoted whole,
 * and every other argument goes through QuoteArgument.
 */
#include "command_line.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/kernel/module.h"

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string ProgramPathOfThisProcess()
{
    WCHAR path[MAX_PATH];
    // The copy takes only the length returned, so the string ends at the path and not at MAX_PATH.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::u16string(path, length);
}

// UTF-8 to UTF-16 keeping every byte: a byte that does not start or continue a valid
// sequence becomes U+DC80 + byte, the convention the kernel layer uses for names.
// Unlike a host name, an argument keeps its backslashes, colons and quotes as they are.
std::u16string DecodeArgument(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        // Continuation bytes (0x80–0xBF), 0xC0, 0xC1 and 0xF5–0xFF leave length at 0 and so are
        // never valid lead bytes.
        if (lead < 0x80)
            length = 1, code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, code = lead & 0x1F, minimum = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, code = lead & 0x0F, minimum = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, code = lead & 0x07, minimum = 0x10000;
        // A sequence cut off by the end of the input is invalid.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // This rejects overlong forms (a code below minimum), codes past U+10FFFF, and encoded
        // surrogates; for example, ED A0 80 decodes to D800 and is refused.
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            text += static_cast<char16_t>(0xDC00 + lead);
            ++i;
            continue;
        }
        // A code past the BMP becomes a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
        // and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (code >> 10));
            text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        i += static_cast<std::size_t>(length);
    }
    return text;
}

// The program path has no escapes: it is quoted whole, and a quote inside it could not
// be read back, so it takes the private-use stand-in that host names use for it.
std::u16string QuoteProgramPath(std::u16string path)
{
    for (char16_t& c : path)
        if (c == u'"')
            c = 0xF000 + u'"';
    return u'"' + path + u'"';
}

// The mutex guards both fields, and text's buffer is the pointer that GetCommandLineW hands out.
struct ProcessCommandLine {
    std::mutex lock;
    bool ready = false;
    std::u16string text;
};

ProcessCommandLine& Process()
{
    // A function-local static is made on first use, and its initialisation is safe across threads.
    static ProcessCommandLine state;
    return state;
}

std::u16string JoinArguments(const std::vector<std::string>& argv)
{
    std::u16string line;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::u16string argument = DecodeArgument(argv[i]);
        if (i == 0) {
            line = QuoteProgramPath(argument);
        } else {
            line += u' ';
            line += QuoteArgument(argument);
        }
    }
    return line;
}

std::vector<std::string> ArgumentsFromProc()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> argv;
    std::size_t start = 0;
    while (start < all.size()) {
        // Each argument ends in a NUL, so the loop stops when start reaches the size, with no
        // empty argument at the end: "a\0b\0" gives ["a", "b"].
        const std::size_t end = all.find('\0', start);
        argv.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return argv;
}

} // namespace

std::vector<std::u16string> CommandLineToArgvW(std::u16string_view line)
{
    if (line.empty())
        return {ProgramPathOfThisProcess()};

    std::vector<std::u16string> arguments;
    std::size_t i = 0;

    std::u16string program;
    // A quote with no closing quote takes the rest of the line as the program path.
    if (line[0] == u'"') {
        const std::size_t close = line.find(u'"', 1);
        program = line.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
        i = close == std::u16string_view::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && !IsBlank(line[i]))
            program += line[i++];
    }
    arguments.push_back(std::move(program));

    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            break;

        std::u16string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            if (line[i] == u'\\') {
                std::size_t backslashes = 0;
                while (i < line.size() && line[i] == u'\\')
                    ++backslashes, ++i;
                // Three backslashes before a quote give one backslash and a literal quote. Four
                // give two backslashes, and the quote is left to toggle.
                if (i < line.size() && line[i] == u'"') {
                    argument.append(backslashes / 2, u'\\');
                    if (backslashes % 2 == 1) {
                        argument += u'"';
                        ++i;
                    }
                    // With an even count the quote is handled as any other quote below.
                } else {
                    argument.append(backslashes, u'\\');
                }
                continue;
            }
            if (line[i] == u'"') {
                ++i;
                // For example, "a""b" gives a"b: the pair of quotes adds one quote and ends the
                // quoting, and the last quote starts it again.
                if (quoted && i < line.size() && line[i] == u'"') {
                    argument += u'"';
                    ++i;
                    quoted = false;
                } else {
                    quoted = !quoted;
                }
                continue;
            }
            argument += line[i++];
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::u16string QuoteArgument(std::u16string_view argument)
{
    // Backslashes not followed by a quote are plain, so an argument without a space, tab or quote
    // is returned as it is; an empty argument needs "" to be seen at all.
    const bool needsQuotes = argument.empty() || argument.find_first_of(u" \t\"") != std::u16string_view::npos;
    if (!needsQuotes)
        return std::u16string(argument);

    std::u16string quoted = u"\"";
    std::size_t backslashes = 0;
    for (char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
        } else if (c == u'"') {
            // Backslashes before a quote are doubled and the quote escaped with one more
            // (those already written count once).
            quoted.append(backslashes + 1, u'\\');
            // For example, a\"b becomes "a\\\"b", which the splitter reads back as one backslash
            // and a literal quote.
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        quoted += c;
    }
    // Backslashes before the closing quote are doubled so that it stays a closing quote.
    quoted.append(backslashes, u'\\');
    quoted += u'"';
    return quoted;
}

void SetProcessArguments(int argc, const char* const* argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    ProcessCommandLine& process = Process();
    std::lock_guard guard(process.lock);
    // A call made after the text was built replaces it.
    process.text = JoinArguments(arguments);
    process.ready = true;
}

LPCWSTR GetCommandLineW()
{
    ProcessCommandLine& process = Process();
    std::lock_guard guard(process.lock);
    // If SetProcessArguments was never called, the arguments are read from /proc/self/cmdline the
    // first time the line is asked for.
    if (!process.ready) {
        process.text = JoinArguments(ArgumentsFromProc());
        process.ready = true;
    }
    return process.text.c_str();
}
