// The one case rule every name comparison uses: A-Z fold, nothing else does.
#include <gtest/gtest.h>

#include "platform/base/name_compare.h"

namespace {

TEST(NameCompare, OnlyTheLettersAToZFold)
{
    // The neighbours of both letter ranges, and letters beyond ASCII, stay as they are.
    const struct {
        char16_t in, folded, upper;
        bool letter;
    } cases[] = {
        {u'A', u'a', u'A', true},
        {u'Z', u'z', u'Z', true},
        {u'a', u'a', u'A', true},
        {u'z', u'z', u'Z', true},
        {u'@', u'@', u'@', false},
        {u'[', u'[', u'[', false},
        {u'`', u'`', u'`', false},
        {u'{', u'{', u'{', false},
        {u'_', u'_', u'_', false},
        {u'\u00C0', u'\u00C0', u'\u00C0', false},
        {u'\u0130', u'\u0130', u'\u0130', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldAsciiCase(c.in), c.folded) << int(c.in);
        EXPECT_EQ(UpperAsciiCase(c.in), c.upper) << int(c.in);
        EXPECT_EQ(IsAsciiLetter(c.in), c.letter) << int(c.in);
    }
    // Content bytes: the byte 0xC1 is 'A' + 128 and must not fold with it.
    for (int byte = 0; byte < 256; ++byte) {
        const auto c = static_cast<unsigned char>(byte);
        const bool upper = byte >= 'A' && byte <= 'Z';
        EXPECT_EQ(FoldAsciiCase(c), upper ? byte + 32 : byte) << byte;
    }
}

TEST(NameCompare, ComparesAndMatchesFolded)
{
    EXPECT_EQ(CompareNamesFolded(u"README", u"readme"), 0);
    EXPECT_LT(CompareNamesFolded(u"_notes", u"Apple"), 0) << "an underscore sorts before every letter";
    EXPECT_LT(CompareNamesFolded(u"Zebra", u"\u00C0pple"), 0) << "no locale: code units after folding";
    EXPECT_LT(CompareNamesFolded(u"abc", u"ABCD"), 0);

    EXPECT_TRUE(EqualsFolded(u"NotePad.EXE", u"notepad.exe"));
    EXPECT_FALSE(EqualsFolded(u"notepad.ex", u"notepad.exe"));
    EXPECT_FALSE(EqualsFolded(u"\u00C9t\u00E9", u"\u00E9t\u00E9"));

    EXPECT_TRUE(StartsWithFolded(u"Makefile", u"MAKE"));
    EXPECT_FALSE(StartsWithFolded(u"Ma", u"MAKE"));
}

} // namespace
