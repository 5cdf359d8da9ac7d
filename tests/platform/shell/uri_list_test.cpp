/*
 * Checks conversion between URI lists and drive paths under a test drive table that maps letters
 * to host folders. LocalPathsOfUriList keeps only file URIs with an empty host or localhost whose
 * path lies inside a mapped folder, and it replaces its output with them. UriListOfPaths,
 * UriOfPath and PlainTextOfPaths convert the other way. A round trip must give back the same
 * paths.
 */
#include "platform/shell/uri_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_drives.h"

namespace {

using Paths = std::vector<std::u16string>;

} // namespace

TEST(UriList, OnlyLocalFileUrisBecomePaths)
{
    // With C=/ and S=/srv, the longer prefix wins: /srv/a becomes S:\a, while /etc/x falls to
    // C:\etc\x.
    const test_support::ScopedDriveTable drives("C=/;S=/srv");
    const struct {
        const char* what;
        std::string list;
        Paths paths;
    } cases[] = {
        {"two files, CR LF and a comment",
         "# from a desktop\r\nfile:///srv/a%20b\r\nfile://localhost/etc/x\r\n",
         {u"S:\\a b", u"C:\\etc\\x"}},
        {"LF only, no line end at the last, blanks around", "  file:///srv/a/\nfile:///srv/b", {u"S:\\a", u"S:\\b"}},
        {"bytes that are no UTF-8 keep their form", "file:///srv/%FF%C3x", {u"S:\\\xDCFF\xDCC3x"}},
        {"other schemes, hosts and relative references",
         "http://host/a\nsmb://server/share/b\nfile://other/srv/c\nfile:/srv/d\n/srv/e\nsrv/f\n../g\n",
         {}},
        {"dot segments, plain or escaped", "file:///srv/a/../../etc/passwd\nfile:///srv/.\nfile:///srv/%2E%2E/x\n", {}},
        {"a drive's root, raw bytes, a zero byte", "file:///srv\nfile:///srv/\xC3\xA9\nfile:///srv/a%00b\n", {}},
        {"an escaped slash separates names, as in the host path", "file:///srv/a%2Fb\n", {u"S:\\a\\b"}},
    };
    for (const auto& c : cases) {
        // The stale entry shows that the output is replaced, not appended to. A list whose entries
        // are all dropped still returns true with an empty result.
        Paths paths{u"left over"};
        EXPECT_TRUE(LocalPathsOfUriList(c.list, paths)) << c.what;
        EXPECT_EQ(paths, c.paths) << c.what;
    }
}

TEST(UriList, AListOverTheLimitsIsRefusedWhole)
{
    const test_support::ScopedDriveTable drives("C=/");
    std::string many;
    // Counting with <= makes kMaxUriListEntries + 1 entries, one over the limit.
    for (std::size_t i = 0; i <= kMaxUriListEntries; ++i)
        many += "file:///f" + std::to_string(i) + "\n";
    // The comment line alone is kMaxUriListBytes long, so the list exceeds the byte limit even
    // though it holds a single valid entry.
    std::string huge = "file:///a\n" + std::string(kMaxUriListBytes, '#');
    for (const std::string* list : {&many, &huge}) {
        Paths paths{u"left over"};
        EXPECT_FALSE(LocalPathsOfUriList(*list, paths));
        // A refused list leaves the output empty, not partly filled.
        EXPECT_TRUE(paths.empty());
    }
}

TEST(UriList, PathsGoOutAsUrisThatReadBackExactly)
{
    const test_support::ScopedDriveTable drives("C=/;S=/srv");
    // A space, a name a Windows path cannot carry, bytes that are no UTF-8, a non-ASCII
    // character, and a name that looks like an escape.
    const Paths local{u"S:\\a b", u"S:\\c\uF03Ad", u"S:\\\xDCFF", u"C:\\\u4E2D", u"S:\\100%25"};
    const std::string list = UriListOfPaths(local);
    // Only the first line up to its CR LF is checked; the space in it comes out as %20.
    EXPECT_EQ(list.substr(0, list.find("\r\n")), "file:///srv/a%20b");
    Paths back;
    ASSERT_TRUE(LocalPathsOfUriList(list, back));
    EXPECT_EQ(back, local);

    EXPECT_EQ(UriOfPath(u"\\\\server\\my share\\x y"), "smb://server/my%20share/x%20y");
    EXPECT_EQ(PlainTextOfPaths({u"S:\\a b", u"\\\\server\\share"}), "/srv/a b\nsmb://server/share");
    // A path on a drive the table does not map gives an empty string.
    EXPECT_EQ(UriOfPath(u"Q:\\no such drive"), "");
}
