#include "platform/shell/file_url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/narrow_text.h"
#include "support/temp_drives.h"

using test_support::Narrow;

TEST(FileUrl, ALocalFileUrlGivesItsPathAndNothingElse)
{
    // S: holds /srv, C: the rest of the host.
    const test_support::ScopedDriveTable drives("C=/;S=/srv");
    // Bytes of a host name that are no UTF-8.
    const std::u16string oddBytes{char16_t(0xDCFF), char16_t(0xDCC3)};
    const struct {
        std::u16string argument;
        std::optional<std::u16string> path; // none: not a file URL
    } cases[] = {
        {u"file:///srv/data", u"S:\\data"},
        {u"file://localhost/srv/data", u"S:\\data"},
        {u"FILE://LocalHost/srv/data", u"S:\\data"},
        {u"file:///", u"C:\\"},
        {u"file:///srv/my%20data/", u"S:\\my data"},
        {u"file:///%E4%b8%ad", u"C:\\\u4E2D"},
        // What the escapes spell stays a path: no switch, no separator, no other drive,
        // and bytes that are no UTF-8 keep their own form.
        {u"file:///s", u"C:\\s"},
        {u"file:///-sreport", u"C:\\-sreport"},
        {u"file:///a%5Cb", u"C:\\a\uF05Cb"},
        {u"file:///D:%5Cwork", u"C:\\D\uF03A\uF05Cwork"},
        {u"file:///a%3Fb%23c", u"C:\\a\uF03Fb#c"},
        {u"file:///%FF%C3", u"C:\\" + oddBytes},
        // Another machine, or not quite a URL.
        {u"file://server/share", std::nullopt},
        {u"file://localhost.example/srv", std::nullopt},
        {u"file:/srv/data", std::nullopt},
        {u"file://", std::nullopt},
        {u"file:", std::nullopt},
        {u"smb://server/share", std::nullopt},
        {u"/srv/data", std::nullopt},
        {u"/s", std::nullopt},
        {u"C:\\data", std::nullopt},
        // Escapes and characters a desktop never hands over raw.
        {u"file:///srv?x=1", std::nullopt},
        {u"file:///srv#top", std::nullopt},
        {u"file:///a%2", std::nullopt},
        {u"file:///a%", std::nullopt},
        {u"file:///a%zz", std::nullopt},
        {u"file:///a%00b", std::nullopt},
        {u"file:///a\tb", std::nullopt},
        {u"file:///a\nb", std::nullopt},
        {u"file:///\u4E2D", std::nullopt},
        {u"file:///" + oddBytes, std::nullopt},
    };
    for (const auto& c : cases) {
        std::u16string path = u"unchanged";
        EXPECT_EQ(PathOfFileUrl(c.argument, path), c.path.has_value()) << Narrow(c.argument);
        if (c.path) {
            EXPECT_TRUE(path == *c.path) << Narrow(c.argument) << " gave " << Narrow(path);
        }
    }

    // A host path outside every drive has no Windows form.
    const test_support::ScopedDriveTable srvOnly("S=/srv");
    std::u16string path;
    EXPECT_FALSE(PathOfFileUrl(u"file:///etc", path));
    EXPECT_TRUE(PathOfFileUrl(u"file:///srv", path) && path == u"S:\\");
}
