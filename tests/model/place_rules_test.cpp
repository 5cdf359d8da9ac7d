// The plain rules behind the browser: where Up and opening an item lead, window titles,
// drive names, the recently visited list and the middle-button gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/drive_name.h"
#include "model/gesture.h"
#include "model/place_paths.h"
#include "model/recent_places.h"

namespace {

// Builds a zeroed record with only its name and attributes set; the name points at the caller's
// literal.
FileDetail Named(const char16_t* name, DWORD attributes = 0)
{
    FileDetail record{};
    record.name = name;
    record.attributes = attributes;
    return record;
}

struct UpCase {
    int kind;
    const char16_t* path;
    int parentKind;
    const char16_t* parentPath;
};

TEST(ParentPlace, UpFromEachKindOfPlace)
{
    const UpCase cases[] = {
        {Folder, u"C:\\", Computer, u""},
        {Folder, u"C:\\Windows\\", Folder, u"C:\\"},
        {Folder, u"C:\\Windows\\System32\\", Folder, u"C:\\Windows\\"},
        {Folder, u"C:\\dir\\\\", Folder, u"C:\\"}, // extra trailing backslashes
        {Folder, u"\\\\server\\share\\", Server, u"\\\\server\\"},
        {Folder, u"\\\\server\\share\\dir\\", Folder, u"\\\\server\\share\\"},
        {Server, u"\\\\server\\", Network, u""},
        {Computer, u"", None, u""},
        {Network, u"", None, u""},
        {None, u"", None, u""},
    };
    for (const UpCase& c : cases) {
        const Location parent = ParentPlace(c.kind, c.path);
        EXPECT_EQ(parent.kind, c.parentKind)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
        // Places with no parent give kind None and an empty path.
        EXPECT_EQ(parent.path, c.parentPath);
    }
}

TEST(ItemPlace, OpeningAnItemOfEachKindOfPlace)
{
    struct Case {
        int kind;
        const char16_t* path;
        const char16_t* name;
        WCHAR driveLetter;
        int targetKind;
        const char16_t* targetPath;
    } const cases[] = {
        {Computer, u"", u"C: [System]", u'C', Folder, u"C:\\"},
        {Computer, u"", u"D:", u'D', Folder, u"D:\\"},
        // A drive is found by its letter, whatever its name holds.
        {Computer, u"", u"E: [x:\\]", u'E', Folder, u"E:\\"},
        {Network, u"", u"fileserver", 0, Server, u"\\\\fileserver\\"},
        {Server, u"\\\\fileserver\\", u"public", 0, Folder, u"\\\\fileserver\\public\\"},
        {Folder, u"C:\\Data\\", u"Reports", 0, Folder, u"C:\\Data\\Reports\\"},
    };
    for (const Case& c : cases) {
        FileDetail item = Named(c.name, FILE_ATTRIBUTE_DIRECTORY);
        item.driveLetter = c.driveLetter;
        // Drives are opened by driveLetter, so the target is the letter, a colon and a backslash
        // whatever the name says; network items are joined onto the place path with a trailing
        // backslash.
        const Location target = ItemPlace(c.kind, c.path, item);
        EXPECT_EQ(target.kind, c.targetKind);
        EXPECT_EQ(target.path, c.targetPath);
    }
}

TEST(LastPlaceLevel, NamesThePlaceByItsLastLevel)
{
    // Trailing backslashes are dropped; a drive root keeps its colon, and a server loses its
    // leading backslashes.
    EXPECT_EQ(LastPlaceLevel(u"C:\\"), u"C:");
    EXPECT_EQ(LastPlaceLevel(u"C:\\Windows\\"), u"Windows");
    EXPECT_EQ(LastPlaceLevel(u"\\\\server\\"), u"server");
    EXPECT_EQ(LastPlaceLevel(u"\\\\server\\share\\"), u"share");
}

TEST(DriveName, CarriesTheLabelOnlyWhenThereIsOne)
{
    // An empty label gives the bare "D:"-style name with no brackets.
    EXPECT_EQ(DriveDisplayName(u'C', u""), u"C:");
    EXPECT_EQ(DriveDisplayName(u'D', u"Backup"), u"D: [Backup]");
    EXPECT_EQ(DriveRootPath(u'D'), u"D:\\");
}

TEST(RecentPlaces, NewestFirstWithoutDuplicatesAndAtMostTen)
{
    std::vector<Location> recent;
    // Twelve places, "a" through "l", are remembered one by one, oldest first.
    for (int i = 0; i < 12; ++i)
        RememberRecentPlace(recent, Folder, u"C:\\" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"\\");
    // The list holds at most 10, so the newest, "l", leads and the two oldest, "a" and "b", have
    // dropped off.
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front().path, u"C:\\l\\");
    EXPECT_EQ(recent.back().path, u"C:\\c\\"); // a and b fell off the end

    // Visiting a listed place again moves it to the front instead of adding it twice.
    RememberRecentPlace(recent, Folder, u"C:\\f\\");
    // Revisiting "f" moves it to the front without growing the list.
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent[0].path, u"C:\\f\\");
    EXPECT_EQ(recent[1].path, u"C:\\l\\");
    EXPECT_EQ(std::count_if(recent.begin(), recent.end(), [](const Location& l) { return l.path == u"C:\\f\\"; }), 1);

    // Case matters for a place here; so does the kind.
    RememberRecentPlace(recent, Folder, u"C:\\F\\");
    EXPECT_EQ(recent[0].path, u"C:\\F\\");
    EXPECT_EQ(recent[1].path, u"C:\\f\\");
    for (const Location& place : recent)
        EXPECT_EQ(place.focusedItem, -1);
}

TEST(Gesture, OnlyClearlyHorizontalOrVerticalMovesCount)
{
    struct Case {
        int dx;
        int dy;
        GestureAction action;
    } const cases[] = {
        {100, 10, GestureAction::Forward},  {-100, 10, GestureAction::Back},
        {10, 100, GestureAction::Computer},                                // downwards
        {10, -100, GestureAction::Up},      {50, 50, GestureAction::None}, // exact diagonal
        {60, 30, GestureAction::None},                                     // half the width equals the height
        {61, 30, GestureAction::None},                                     // 61 / 2 truncates to 30
        {62, 30, GestureAction::Forward},   {0, 0, GestureAction::None},
        {0, 1, GestureAction::None}, // 1 / 2 truncates to 0
        {0, 2, GestureAction::Computer},
    };
    // Across these cases, horizontal wins only when half of |dx|, truncated, exceeds |dy|: 61/2 is
    // 30, not more than 30, so None, while 62/2 is 31, so Forward. The same holds vertically: 2/2
    // is 1, more than 0, so Computer, while 1/2 is 0, so None. Positive dx is Forward and positive
    // dy, downwards, is Computer.
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyGesture(c.dx, c.dy), c.action) << c.dx << "," << c.dy;
}

} // namespace
