// The address bar's rules: levels of a place, where each button leads, typed places and
// the folders the search box searches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/frame/crumb_levels.h"
#include "app/frame/search_folders.h"
#include "app/frame/typed_place.h"
#include "support/temp_drives.h"

namespace {

using Levels = std::vector<std::u16string>;

// One place, with what the address bar shows for it: the label of its root button and the levels
// after that button.
struct CrumbCase {
    LocationKind kind;
    std::u16string path;
    std::u16string rootLabel;
    Levels levels;
};

// Drive paths hang under Computer and network paths under Network; Computer and Network themselves
// have no levels.
TEST(CrumbLevels, RootLabelAndLevelsOfEachKindOfPlace)
{
    const CrumbCase cases[] = {
        {LocationKind::Computer, u"", u"Computer", {}},
        {LocationKind::Network, u"", u"Network", {}},
        {LocationKind::Server, u"\\\\server\\", u"Network", {u"server"}},
        {LocationKind::Folder, u"\\\\server\\share\\dir\\", u"Network", {u"server", u"share", u"dir"}},
        {LocationKind::Folder, u"C:\\Windows\\System32\\", u"Computer", {u"C:", u"Windows", u"System32"}},
        {LocationKind::Folder, u"C:\\", u"Computer", {u"C:"}},
        // Runs of backslashes end one level; empty levels are skipped.
        {LocationKind::Folder, u"C:\\a\\\\b\\", u"Computer", {u"C:", u"a", u"b"}},
    };
    for (const CrumbCase& c : cases) {
        const CrumbLevels crumbs = CrumbLevelsOf(c.kind, c.path);
        EXPECT_EQ(crumbs.rootLabel, c.rootLabel);
        EXPECT_EQ(crumbs.levels, c.levels);
    }
}

// A shown path, a button index counted from the left, and the place that button should open.
struct ButtonCase {
    std::u16string shownPath;
    int button;
    LocationKind kind;
    std::u16string path;
};

// Button 0 is the root. Button n leads to the path built from the first n levels with a trailing
// backslash; the first network level is a Server rather than a Folder.
TEST(CrumbLevels, EachButtonLeadsToItsLevel)
{
    const ButtonCase cases[] = {
        {u"C:\\Windows\\System32\\", 0, LocationKind::Computer, u""},
        {u"C:\\Windows\\System32\\", 1, LocationKind::Folder, u"C:\\"},
        {u"C:\\Windows\\System32\\", 2, LocationKind::Folder, u"C:\\Windows\\"},
        {u"C:\\Windows\\System32\\", 3, LocationKind::Folder, u"C:\\Windows\\System32\\"},
        {u"\\\\server\\share\\dir\\", 0, LocationKind::Network, u""},
        {u"\\\\server\\share\\dir\\", 1, LocationKind::Server, u"\\\\server\\"},
        {u"\\\\server\\share\\dir\\", 2, LocationKind::Folder, u"\\\\server\\share\\"},
        {u"\\\\server\\share\\dir\\", 3, LocationKind::Folder, u"\\\\server\\share\\dir\\"},
    };
    for (const ButtonCase& c : cases) {
        // Every case shows a folder; only the button index changes.
        const Location place = CrumbPlace(CrumbLevelsOf(LocationKind::Folder, c.shownPath), c.button);
        EXPECT_EQ(place.kind, c.kind) << "button " << c.button;
        EXPECT_EQ(place.path, c.path) << "button " << c.button;
    }
}

// Typed text and the place TypedPlace should make of it.
struct TypedCase {
    std::u16string typed;
    LocationKind kind;
    std::u16string path;
};

// Computer and Network match in any A-Z case. Anything else becomes a folder path, with one
// trailing backslash added when it is missing, so even empty text gives "\\".
TEST(TypedPlace, TurnsTypedTextIntoAPlace)
{
    const TypedCase cases[] = {
        {u"Computer", LocationKind::Computer, u""},
        {u"cOMPUTEr", LocationKind::Computer, u""},
        {u"NETWORK", LocationKind::Network, u""},
        {u"C:", LocationKind::Folder, u"C:\\"},
        {u"C:\\Data\\", LocationKind::Folder, u"C:\\Data\\"},
        {u"\\\\server", LocationKind::Server, u"\\\\server\\"},
        {u"\\\\server\\", LocationKind::Server, u"\\\\server\\"},
        {u"\\\\server\\share", LocationKind::Folder, u"\\\\server\\share\\"},
        {u"report", LocationKind::Folder, u"report\\"},
        // Not trimmed: a stray space makes it a (relative) path.
        {u"Computer ", LocationKind::Folder, u"Computer \\"},
        // Only A-Z fold: a dotless capital I is no i.
        {u"network\u0130", LocationKind::Folder, u"network\u0130\\"},
        {u"", LocationKind::Folder, u"\\"},
    };
    for (const TypedCase& c : cases) {
        const Location place = TypedPlace(c.typed);
        EXPECT_EQ(place.kind, c.kind) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(place.path, c.path);
    }
}

// With a drive table and HOME set, desktop paths, ~, file URLs and smb URLs come out as drive or
// network places.
TEST(TypedPlace, ReadsPlacesWrittenTheDesktopsWayAndNamesWithTheirRealCharacters)
{
    // C is the host root and S is /srv, so /srv paths land on S: rather than under C:\srv, as the
    // cases show.
    const test_support::ScopedDriveTable drives("C=/;S=/srv");
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/srv/home/ann", 1);
    // The last three cases check characters such as ? and * inside names. The expected strings
    // hold the characters the conversion produces, and the backslash in "/srv/e*f/m\\n" stays
    // inside one level.
    const TypedCase cases[] = {
        {u"/usr/share", LocationKind::Folder, u"C:\\usr\\share\\"},
        {u"/srv", LocationKind::Folder, u"S:\\"},
        {u"/", LocationKind::Folder, u"C:\\"},
        {u"~/Documents", LocationKind::Folder, u"S:\\home\\ann\\Documents\\"},
        {u"file:///srv/a%20b", LocationKind::Folder, u"S:\\a b\\"},
        {u"smb://server", LocationKind::Server, u"\\\\server\\"},
        {u"smb://server/share/dir", LocationKind::Folder, u"\\\\server\\share\\dir\\"},
        {u"C:\\a?b\\c:d", LocationKind::Folder, u"C:\\a\uF03Fb\\c\uF03Ad\\"},
        {u"/srv/e*f/m\\n", LocationKind::Folder, u"S:\\e\uF02Af\\m\uF05Cn\\"},
        {u"\\\\server\\share\\i<j>k|l", LocationKind::Folder, u"\\\\server\\share\\i\uF03Cj\uF03Ek\uF07Cl\\"},
    };
    for (const TypedCase& c : cases) {
        const Location place = TypedPlace(c.typed);
        EXPECT_EQ(place.kind, c.kind) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_TRUE(place.path == c.path) << std::string(c.typed.begin(), c.typed.end());
    }
    ::setenv("HOME", homeBefore.c_str(), 1);
}

TEST(SearchFolders, DrivesFromComputerAndTheFolderWithoutItsBackslashOtherwise)
{
    // Two temporary drives, C and E, so Computer expands to exactly these two.
    const auto root = test_support::UseTempDrives("search-folders", {{'C', "c"}, {'E', "e"}});

    // An empty path stands for Computer and gives one entry for each drive.
    EXPECT_EQ(SearchFolders(u""), (Levels{u"C:", u"E:"}));
    EXPECT_EQ(SearchFolders(u"C:\\Data\\"), Levels{u"C:\\Data"});
    // A drive root also loses its backslash, leaving only the letter and colon.
    EXPECT_EQ(SearchFolders(u"C:\\"), Levels{u"C:"});
    // A network share is handled like a drive folder: only its trailing backslash is dropped.
    EXPECT_EQ(SearchFolders(u"\\\\server\\share\\"), Levels{u"\\\\server\\share"});
    // The temporary drive folders are removed here; a failed EXPECT above does not stop the test
    // from reaching this line.
    std::filesystem::remove_all(root);
}

} // namespace
