// Places written the way the desktop and a shell write them.
#include "platform/shell/desktop_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/narrow_text.h"
#include "support/temp_drives.h"

namespace {

using test_support::Narrow;

TEST(DesktopPaths, EachFormNamesTheDriveOrNetworkPathTheDriveTableGivesIt)
{
    // S: holds /srv, C: the rest of the host; the home folder lies on S:.
    const test_support::ScopedDriveTable drives("C=/;S=/srv");
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/srv/home/ann", 1);
    const struct {
        std::u16string text;
        std::string workingFolder;
        std::optional<std::u16string> path; // none: not a place written the desktop's way
    } cases[] = {
        {u"/srv/data", "", u"S:\\data"},
        {u"/srv/data/", "", u"S:\\data"},
        {u"/", "", u"C:\\"},
        {u"/usr/share/../lib/./x", "", u"C:\\usr\\lib\\x"},
        {u"/a?b/c:d/m\\n", "", u"C:\\a\uF03Fb\\c\uF03Ad\\m\uF05Cn"},
        {u"data", "/srv", u"S:\\data"},
        {u".", "/srv/data", u"S:\\data"},
        {u"..", "/srv/data", u"S:\\"},
        {u"../..", "/srv/data", u"C:\\"},
        {u"notes/../plans", "/srv/work", u"S:\\work\\plans"},
        {u"~", "/tmp", u"S:\\home\\ann"},
        {u"~/Documents", "/tmp", u"S:\\home\\ann\\Documents"},
        {u"file:///srv/my%20data", "", u"S:\\my data"},
        {u"smb://server/share/dir", "", u"\\\\server\\share\\dir"},
        {u"SMB://server/share/", "", u"\\\\server\\share"},
        {u"smb://server", "", u"\\\\server"},
        {u"smb://ann@server/share/a%20b", "", u"\\\\server\\share\\a b"},
        // What the escapes spell stays inside one name.
        {u"smb://server/share/a%5Cb", "", u"\\\\server\\share\\a\uF05Cb"},
        {u"smb://server/share/a%2Fb", "", std::nullopt},
        // Relative without a working folder, the program's own forms, other URLs.
        {u"data", "", std::nullopt},
        {u"~ann", "", std::nullopt},
        {u"C:\\data", "/srv", std::nullopt},
        {u"\\\\server\\share", "/srv", std::nullopt},
        {u"\\dir", "/srv", std::nullopt},
        {u"http://example.com/x", "/srv", std::nullopt},
        {u"smb://", "", std::nullopt},
        {u"smb://server:445/share", "", std::nullopt},
        {u"smb://server/share?x", "", std::nullopt},
        {u"smb://server/a%zz", "", std::nullopt},
        {u"", "/srv", std::nullopt},
    };
    for (const auto& c : cases) {
        std::u16string path = u"unchanged";
        EXPECT_EQ(DrivePathOfDesktopPlace(c.text, c.workingFolder, path), c.path.has_value()) << Narrow(c.text);
        if (c.path) {
            EXPECT_EQ(Narrow(path), Narrow(*c.path)) << Narrow(c.text);
        }
    }

    // Outside every drive there is no drive path.
    const test_support::ScopedDriveTable srvOnly("S=/srv");
    std::u16string path;
    EXPECT_FALSE(DrivePathOfDesktopPlace(u"/etc", "", path));
    EXPECT_FALSE(DrivePathOfDesktopPlace(u"..", "/srv", path));
    ::setenv("HOME", homeBefore.c_str(), 1);
}

} // namespace
