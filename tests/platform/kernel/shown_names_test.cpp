// Names and paths as a person sees and types them, against the form the paths hold.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/host_path.h"
#include "platform/kernel/shown_names.h"
#include "support/narrow_text.h"

namespace {

using test_support::Narrow;

TEST(ShownNames, EveryNameOnDiskShowsAsItselfAndTypesBackToItself)
{
    const struct {
        std::string hostName;
        std::u16string shown;
    } cases[] = {
        {"plain.txt", u"plain.txt"},
        {"a?b", u"a?b"},
        {"c:d", u"c:d"},
        {"e*f", u"e*f"},
        {"g\"h", u"g\"h"},
        {"i<j>k|l", u"i<j>k|l"},
        {"m\\n", u"m\\n"},
        {"\xE4\xB8\xAD", u"\u4E2D"},
        // A line break must not break a row or a title in two: it keeps its stand-in.
        {"two\nlines", u"two\uF00Alines"},
        // Bytes that are no UTF-8 keep their own form, which the widgets keep as it is.
        {"caf\xE9", u"caf\xDCE9"},
        // A real stand-in character on disk is not taken for the character it stands for.
        {"\xEF\x80\xBF", u"\xDCEF\xDC80\xDCBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostName);
        const std::u16string inside = DecodeHostName(c.hostName);
        EXPECT_EQ(Narrow(ShownName(inside)), Narrow(c.shown));
        EXPECT_EQ(TypedName(ShownName(inside)), inside);
        EXPECT_EQ(EncodeHostName(TypedName(c.shown)), c.hostName);
    }
}

TEST(ShownNames, TypedPathsKeepTheirSeparatorsAndTheDriveColon)
{
    const struct {
        std::u16string typed;
        std::u16string path;
    } cases[] = {
        {u"C:\\a?b\\c:d\\", u"C:\\a\uF03Fb\\c\uF03Ad\\"},
        {u"c:\\x*y", u"c:\\x\uF02Ay"},
        {u"\\\\server\\share\\\"q\"", u"\\\\server\\share\\\uF022q\uF022"},
        {u"dir/i<j>k|l", u"dir/i\uF03Cj\uF03Ek\uF07Cl"},
        // Only a letter's colon at the start is a drive's.
        {u"1:\\x", u"1\uF03A\\x"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(TypedPath(c.typed)), Narrow(c.path)) << Narrow(c.typed);
        EXPECT_EQ(ShownPath(TypedPath(c.typed)), c.typed) << Narrow(c.typed);
    }
}

} // namespace
