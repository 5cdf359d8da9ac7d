/*
 * Checks system error text lookup, the message box text built from an action and an error code,
 * and CountedText's plural or padding rule.
 */
#include <gtest/gtest.h>

#include "model/counted_text.h"
#include "model/error_text.h"

TEST(ErrorText, SystemTextKeepsItsLineBreakAndUnknownCodesAreEmpty)
{
    const std::u16string known = SystemErrorText(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(known.empty());
    EXPECT_TRUE(known.ends_with(u"\r\n"));
    // A code with no system text gives an empty string, not a placeholder.
    EXPECT_EQ(SystemErrorText(0x2BADF00D), u"");
}

TEST(ErrorText, BoxTextJoinsActionAndSystemText)
{
    EXPECT_EQ(ErrorBoxText(kActionCreateFolder, ERROR_ALREADY_EXISTS),
              u"There was a problem while trying to create the folder:\n\n" + SystemErrorText(ERROR_ALREADY_EXISTS));
    // With an unknown code, the box text ends after the action line and its blank line.
    EXPECT_EQ(ErrorBoxText(kActionAccessLocation, 0x2BADF00D),
              u"There was a problem while trying to access the requested location:\n\n");
}

TEST(CountedText, PluralLetterOrPaddingSpace)
{
    EXPECT_EQ(CountedText(0, u"item"), u"0 items");
    // One gets a trailing space instead of the plural "s", so singular and plural texts have the
    // same length.
    EXPECT_EQ(CountedText(1, u"file"), u"1 file ");
    EXPECT_EQ(CountedText(2, u"folder"), u"2 folders");
    EXPECT_EQ(CountedText(-1, u"item"), u"-1 items");
}
