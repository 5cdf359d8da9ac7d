// The plain rules behind the browser: where Up and opening an item lead, window titles,
// drive names, the recently visited list and the middle-button gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/drive_name.h"
#include "model/gesture.h"
#include "model/place_paths.h"
#include "model/recent_places.h"
#include "support/records.h"

namespace {

using test_support::Record;

struct UpCase {
    LocationKind kind;
    const char16_t* path;
    LocationKind parentKind;
    const char16_t* parentPath;
};

TEST(ParentPlace, UpFromEachKindOfPlace)
{
    const UpCase cases[] = {
        {LocationKind::Folder, u"C:\\", LocationKind::Computer, u""},
        {LocationKind::Folder, u"C:\\Windows\\", LocationKind::Folder, u"C:\\"},
        {LocationKind::Folder, u"C:\\Windows\\System32\\", LocationKind::Folder, u"C:\\Windows\\"},
        {LocationKind::Folder, u"C:\\dir\\\\", LocationKind::Folder, u"C:\\"}, // extra trailing backslashes
        {LocationKind::Folder, u"\\\\server\\share\\", LocationKind::Server, u"\\\\server\\"},
        {LocationKind::Folder, u"\\\\server\\share\\dir\\", LocationKind::Folder, u"\\\\server\\share\\"},
        {LocationKind::Server, u"\\\\server\\", LocationKind::Network, u""},
        {LocationKind::Computer, u"", LocationKind::None, u""},
        {LocationKind::Network, u"", LocationKind::None, u""},
        {LocationKind::None, u"", LocationKind::None, u""},
    };
    for (const UpCase& c : cases) {
        const Location parent = ParentPlace(c.kind, c.path);
        EXPECT_EQ(parent.kind, c.parentKind)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
        EXPECT_EQ(parent.path, c.parentPath);
    }
}

TEST(ItemPlace, OpeningAnItemOfEachKindOfPlace)
{
    struct Case {
        LocationKind kind;
        const char16_t* path;
        const char16_t* name;
        WCHAR driveLetter;
        LocationKind targetKind;
        const char16_t* targetPath;
    } const cases[] = {
        {LocationKind::Computer, u"", u"C: [System]", u'C', LocationKind::Folder, u"C:\\"},
        {LocationKind::Computer, u"", u"D:", u'D', LocationKind::Folder, u"D:\\"},
        // A drive is found by its letter, whatever its name holds.
        {LocationKind::Computer, u"", u"E: [x:\\]", u'E', LocationKind::Folder, u"E:\\"},
        {LocationKind::Network, u"", u"fileserver", 0, LocationKind::Server, u"\\\\fileserver\\"},
        {LocationKind::Server, u"\\\\fileserver\\", u"public", 0, LocationKind::Folder, u"\\\\fileserver\\public\\"},
        {LocationKind::Folder, u"C:\\Data\\", u"Reports", 0, LocationKind::Folder, u"C:\\Data\\Reports\\"},
    };
    for (const Case& c : cases) {
        FileDetail item = Record(c.name, FILE_ATTRIBUTE_DIRECTORY);
        item.driveLetter = c.driveLetter;
        const Location target = ItemPlace(c.kind, c.path, item);
        EXPECT_EQ(target.kind, c.targetKind);
        EXPECT_EQ(target.path, c.targetPath);
    }
}

TEST(LastPlaceLevel, NamesThePlaceByItsLastLevel)
{
    EXPECT_EQ(LastPlaceLevel(u"C:\\"), u"C:");
    EXPECT_EQ(LastPlaceLevel(u"C:\\Windows\\"), u"Windows");
    EXPECT_EQ(LastPlaceLevel(u"\\\\server\\"), u"server");
    EXPECT_EQ(LastPlaceLevel(u"\\\\server\\share\\"), u"share");
}

TEST(DriveName, CarriesTheLabelOnlyWhenThereIsOne)
{
    EXPECT_EQ(DriveDisplayName(u'C', u""), u"C:");
    EXPECT_EQ(DriveDisplayName(u'D', u"Backup"), u"D: [Backup]");
    EXPECT_EQ(DriveRootPath(u'D'), u"D:\\");
}

TEST(RecentPlaces, NewestFirstWithoutDuplicatesAndAtMostTen)
{
    std::vector<Location> recent;
    for (int i = 0; i < 12; ++i)
        RememberRecentPlace(recent, LocationKind::Folder,
                            u"C:\\" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"\\");
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.front().path, u"C:\\l\\");
    EXPECT_EQ(recent.back().path, u"C:\\c\\"); // a and b fell off the end

    // Visiting a listed place again moves it to the front instead of adding it twice.
    RememberRecentPlace(recent, LocationKind::Folder, u"C:\\f\\");
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent[0].path, u"C:\\f\\");
    EXPECT_EQ(recent[1].path, u"C:\\l\\");
    EXPECT_EQ(std::count_if(recent.begin(), recent.end(), [](const Location& l) { return l.path == u"C:\\f\\"; }), 1);

    // Case matters for a place here; so does the kind.
    RememberRecentPlace(recent, LocationKind::Folder, u"C:\\F\\");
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
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyGesture(c.dx, c.dy), c.action) << c.dx << "," << c.dy;
}

} // namespace
