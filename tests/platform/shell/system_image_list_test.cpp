/*
 * Checks the system image lists that SHGetImageList returns. One icon index must yield a 16-pixel
 * pixmap from the small list and a 48-pixel one from the extra-large list. Icon handles from
 * SHGetFileInfoW must draw. Folders, file kinds and drive kinds must each get an image of their
 * own, and drawings must cover most of their cell. Indices come from SHGetFileInfoW with
 * SHGFI_USEFILEATTRIBUTES, so the named paths need not exist. The drive tests swap in a table that
 * points every letter at the shared scratch folder.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "platform/shell/icon_registry.h"
#include "platform/shell/system_image_list.h"
#include "shell_test_support.h"
#include "support/temp_drives.h"
#include "support/test_app.h"

namespace {

// With SHGFI_USEFILEATTRIBUTES the index is chosen from the name and the given attributes alone,
// not from a file on disk.
int IconIndexOf(const char16_t* path, DWORD attributes = 0)
{
    SHFILEINFOW info;
    SHGetFileInfoW(path, attributes, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX);
    return info.iIcon;
}

// The part of a drawing that is not see-through.
QRect DrawnArea(const QPixmap& pixmap)
{
    // Converting to ARGB32 first lets qAlpha read a real alpha channel whatever format the pixmap
    // had.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // The empty rectangle grows by union with each pixel whose alpha exceeds 32, so faint edge
    // pixels add nothing; a fully transparent image gives an empty area.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 32)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Drives of every kind, all on the shell tests' scratch folder.
std::string DriveKindsTable()
{
    const std::string folder = ScratchDrive().string();
    // With the folder /tmp/s, for example, this reads
    // C=/tmp/s;D=/tmp/s||removable;E=/tmp/s||cdrom;F=/tmp/s||remote, so four letters share one
    // folder and differ only in the kind after "||".
    return "C=" + folder + ";D=" + folder + "||removable;E=" + folder + "||cdrom;F=" + folder + "||remote";
}

} // namespace

TEST(SystemImageList, OneIndexDrawsAtBothSizes)
{
    test_support::TestApp();
    SHFILEINFOW folder;
    SHGetFileInfoW(u"a", FILE_ATTRIBUTE_DIRECTORY, &folder, sizeof folder,
                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX);
    // An overlay index is used as an index into the same lists, so it must draw at both sizes like
    // the folder icon.
    const int arrow = SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_SHARE);
    for (int index : {folder.iIcon, arrow}) {
        const QPixmap small = SHGetImageList(SHIL_SMALL)->Pixmap(index);
        const QPixmap large = SHGetImageList(SHIL_EXTRALARGE)->Pixmap(index);
        ASSERT_FALSE(small.isNull()) << index;
        ASSERT_FALSE(large.isNull()) << index;
        EXPECT_EQ(small.size(), QSize(16, 16));
        EXPECT_EQ(large.size(), QSize(48, 48));
    }
    // An index far beyond any list gives a null pixmap instead of failing.
    EXPECT_TRUE(SHGetImageList(SHIL_SMALL)->Pixmap(1 << 20).isNull());
}

TEST(SystemImageList, IconHandlesDrawTheirItemsIcon)
{
    test_support::TestApp();
    SHFILEINFOW info;
    SHGetFileInfoW(u"x.lnk", 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_ICON);
    ASSERT_NE(info.hIcon, nullptr);
    EXPECT_FALSE(IconFromHandle(info.hIcon).pixmap(32, 32).isNull());
    // The handle from SHGFI_ICON is the caller's to release, so it is destroyed once drawn.
    DestroyIcon(info.hIcon);
}

TEST(SystemImageList, FoldersFileKindsAndDrivesEachHaveTheirOwnIcon)
{
    // Without a desktop session (as here) the lists still draw from a complete theme, so
    // no kind of item falls back to the blank page of an unknown file.
    test_support::TestApp();
    const test_support::ScopedDriveTable drives(DriveKindsTable());
    const struct {
        const char16_t* path;
        DWORD attributes;
    } items[] = {
        {u"Projects", FILE_ATTRIBUTE_DIRECTORY},
        {u"notes.txt", 0},
        {u"photo.png", 0},
        {u"backup.zip", 0},
        {u"setup.exe", 0},
        {u"C:\\", 0},
        {u"D:\\", 0},
        {u"E:\\", 0},
        {u"F:\\", 0},
    };
    // An unrecognised extension gives the blank page that no listed item may match.
    const QImage blankPage = SHGetImageList(SHIL_EXTRALARGE)->Pixmap(IconIndexOf(u"data.unknownkind")).toImage();
    std::vector<QImage> seen;
    for (const auto& item : items) {
        // The UTF-16 units are narrowed to char only to label failures; every path here is ASCII.
        const std::string name(item.path, item.path + std::char_traits<char16_t>::length(item.path));
        const QImage image = SHGetImageList(SHIL_EXTRALARGE)->Pixmap(IconIndexOf(item.path, item.attributes)).toImage();
        EXPECT_TRUE(image != blankPage) << name;
        for (const QImage& other : seen)
            EXPECT_TRUE(image != other) << name << " looks like an item before it";
        seen.push_back(image);
    }
}

TEST(SystemImageList, IconsFillTheirCell)
{
    test_support::TestApp();
    const test_support::ScopedDriveTable drives(DriveKindsTable());
    std::vector<std::pair<std::string, int>> icons;
    for (const char16_t* drive : {u"C:\\", u"D:\\", u"E:\\", u"F:\\"})
        icons.emplace_back(std::string(1, static_cast<char>(drive[0])), IconIndexOf(drive));
    // An image that exists at 16 pixels only, as Qt's own drive images do.
    icons.emplace_back("built-in", IconIndexFor({QString(), QString(), QStyle::SP_DriveNetIcon}));

    for (const auto& [name, index] : icons) {
        for (const int list : {SHIL_SMALL, SHIL_EXTRALARGE}) {
            const QPixmap pixmap = SHGetImageList(list)->Pixmap(index);
            const int cell = list == SHIL_SMALL ? 16 : 48;
            ASSERT_EQ(pixmap.size(), QSize(cell, cell)) << name;
            // The larger side must reach three quarters of the cell: 36 pixels at 48, 12 at 16. An
            // image left at 16 pixels inside the 48 cell would reach only 16.
            const QRect drawn = DrawnArea(pixmap);
            // Themes leave a margin around their drawings, never a quarter of the cell.
            EXPECT_GE(std::max(drawn.width(), drawn.height()), cell * 3 / 4) << name << " at " << cell;
        }
    }
}
