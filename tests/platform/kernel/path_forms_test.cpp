// The forms of a path with and without its trailing backslash, which places, items and
// the servers' names all go through.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/path_forms.h"

namespace {

// Keeps only the low byte of each unit, which is enough for ASCII paths in failure messages.
std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

TEST(PathForms, TrailingBackslashesComeAndGoAsAWhole)
{
    const struct {
        std::u16string_view path, without, with;
    } cases[] = {
        {u"C:\\dir\\", u"C:\\dir", u"C:\\dir\\"},
        {u"C:\\dir", u"C:\\dir", u"C:\\dir\\"},
        {u"C:\\dir\\\\", u"C:\\dir", u"C:\\dir\\\\"},
        {u"C:\\", u"C:", u"C:\\"},
        {u"\\\\server\\", u"\\\\server", u"\\\\server\\"},
        {u"\\\\", u"", u"\\\\"},
        {u"", u"", u"\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutTrailingBackslashes(c.path), c.without) << Narrow(c.path);
        EXPECT_EQ(WithTrailingBackslash(std::u16string(c.path)), c.with) << Narrow(c.path);
    }
}

TEST(PathForms, AServerByItsBareNameAndAsAPlace)
{
    // Leading and trailing backslashes are stripped down to the name.
    for (const std::u16string_view path : {u"\\\\nas\\", u"\\\\nas", u"nas", u"nas\\\\"})
        EXPECT_EQ(BareServerName(path), u"nas") << Narrow(path);
    // Only two backslashes, a name and exactly one backslash form a server place. A share, a
    // doubled end or an empty name does not.
    const struct {
        std::u16string_view path;
        bool serverPlace;
    } cases[] = {
        {u"\\\\nas\\", true},    {u"\\\\nas", false}, {u"\\\\nas\\share\\", false},
        {u"\\\\nas\\\\", false}, {u"\\\\\\", false},  {u"C:\\", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsServerPlacePath(c.path), c.serverPlace) << Narrow(c.path);
}

} // namespace
