// The content test against a plain reading of the rules, on generated file bytes.
//
// The reference below reads a file the slow, obvious way: a text-mode character stream,
// lines taken in pieces of 128 characters with NUL cutting a piece, each line lowered
// and searched. The fast path (one pass that rewrites the bytes into lines, then a
// vectorised folded search) must agree with it on every input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/engine/file_contains_text.h"

namespace {

class TextModeStream {
public:
    explicit TextModeStream(const std::vector<unsigned char>& bytes) : bytes(bytes) {}

    // A character, or -1 at the end of the file (0x1A ends it too).
    int Get()
    {
        if (ended || position >= bytes.size())
            return -1;
        const unsigned char c = bytes[position++];
        if (c == 0x1A) {
            ended = true;
            return -1;
        }
        if (c == '\r' && position < bytes.size() && bytes[position] == '\n') {
            ++position;
            return '\n';
        }
        return c;
    }

    // Up to 128 characters, stopping after a line feed; false when nothing was read.
    bool GetPiece(std::u16string& piece)
    {
        piece.clear();
        while (piece.size() < 128) {
            const int c = Get();
            if (c < 0)
                break;
            piece.push_back(static_cast<char16_t>(c));
            if (c == '\n')
                break;
        }
        return !piece.empty();
    }

    bool ReadLine(std::u16string& line)
    {
        line.clear();
        for (;;) {
            std::u16string piece;
            const bool got = GetPiece(piece);
            const std::u16string kept = piece.substr(0, piece.find(u'\0'));
            line += kept;
            if (!got || kept.size() < 128 || kept.back() == u'\n')
                break;
        }
        if (line.empty())
            return false;
        if (line.back() == u'\n')
            line.pop_back();
        return true;
    }

private:
    const std::vector<unsigned char>& bytes;
    std::size_t position = 0;
    bool ended = false;
};

bool ReferenceContains(const std::vector<unsigned char>& bytes, const std::u16string& loweredText)
{
    TextModeStream stream(bytes);
    std::u16string line;
    while (stream.ReadLine(line)) {
        for (char16_t& c : line)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + 32);
        if (line.find(loweredText) != std::u16string::npos)
            return true;
    }
    return false;
}

bool FastContains(std::vector<unsigned char> bytes, const std::u16string& loweredText)
{
    return ContentSearcher(loweredText).BytesContain(bytes.data(), bytes.size());
}

struct Shape {
    const char* name;
    std::u16string alphabet; // bytes a file is made of (all below 256)
    std::size_t maxLength;
    int maxNeedle;
};

} // namespace

TEST(ContentMatch, AgreesWithPlainReadingOnGeneratedFiles)
{
    // Letters of both cases and a Latin-1 pair that must not fold; the control bytes
    // that shape lines; long runs so that lines cross the 128-character pieces.
    const Shape shapes[] = {
        {"dense control bytes", std::u16string(u"aAbB\n\r\0\x1A\xC9\xE9", 10), 64, 4},
        {"long lines, rare NUL", std::u16string(u"aAbBaAbBaAbBaAbBaAbBaAbB\n\0", 26), 900, 4},
        {"long lines, rare CR LF", std::u16string(u"abABababABABabab\r\n\0\x1A", 20), 700, 4},
        {"varied long lines, rare NUL", std::u16string(u"abcdefghijklmnopABCDEFGHIJKLMNOP\0", 33), 1200, 3},
        {"no control bytes", u"aAbBcCdDeE", 300, 6},
    };
    std::mt19937 random(20261216);
    for (const Shape& shape : shapes) {
        std::uniform_int_distribution<std::size_t> length(0, shape.maxLength);
        std::uniform_int_distribution<std::size_t> pick(0, shape.alphabet.size() - 1);
        std::uniform_int_distribution<int> needleLength(0, shape.maxNeedle);
        int found = 0;
        for (int round = 0; round < 4000; ++round) {
            std::vector<unsigned char> bytes(length(random));
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(shape.alphabet[pick(random)]);
            std::u16string needle;
            for (int i = needleLength(random); i > 0; --i) {
                char16_t c = shape.alphabet[pick(random)];
                if (c == 0)
                    c = u'\r'; // a search text cannot hold a NUL
                needle.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
            }
            const bool expected = ReferenceContains(bytes, needle);
            found += expected;
            ASSERT_EQ(FastContains(bytes, needle), expected)
                << shape.name << ", round " << round << ", needle length " << needle.size();
        }
        // Both answers must be common, or the comparison proves little.
        EXPECT_GT(found, 400) << shape.name;
        EXPECT_LT(found, 3600) << shape.name;
    }
}

TEST(ContentMatch, RulesOfTheLineReader)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
        bool found;
    };
    const std::string beforeNul(10, 'x');
    const Case cases[] = {
        {"an empty file has no line, not even an empty one", "", u"", false},
        {"folds A-Z only", "Hello World", u"o wor", true},
        {"Latin-1 capitals stay apart", "\xC4rger", u"\u00e4rger", false},
        {"one byte is one character", "caf\xC3\xA9", u"caf\u00c3\u00a9", true},
        {"a character above 255 never matches", "caf\xC3\xA9", u"caf\u00e9", false},
        {"text across a line break", "alpha\nbeta", u"a\nb", false},
        {"text across CR LF", "alpha\r\nbeta", u"alphabeta", false},
        {"lone CR stays in the line", "alpha\rbeta", u"a\rb", true},
        {"text after 0x1A", "head\x1Atail", u"tail", false},
        {"text before 0x1A", "head\x1Atail", u"head", true},
        {"NUL cuts the line", std::string("abc\0def\nghi", 11), u"def", false},
        {"reading goes on after the NUL's line", std::string("abc\0def\nghi", 11), u"ghi", true},
        {"a line starting with NUL ends the file", std::string("abc\n\0x\nghi", 10), u"ghi", false},
        {"UTF-16 text reads as characters and NULs", std::string("h\0i\0", 4), u"hi", false},
        {"line of 200 joins its two pieces", std::string(126, 'x') + "needle" + std::string(68, 'y'), u"xneedley",
         true},
        // A NUL in the first piece drops the rest of that piece only; the next piece of
        // the same line is read as a line of its own.
        {"rest of a cut piece is dropped", beforeNul + std::string(1, '\0') + std::string(117, 'z') + "KEEP", u"keep",
         true},
        {"text across a cut piece's end", beforeNul + std::string(1, '\0') + std::string(116, 'z') + "KEEP", u"keep",
         false},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(ReferenceContains(bytes, c.text), c.found) << "reference: " << c.name;
        EXPECT_EQ(FastContains(bytes, c.text), c.found) << c.name;
    }
}
