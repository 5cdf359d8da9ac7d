#include <gtest/gtest.h>

#include "platform/shell/system_image_list.h"
#include "shell_test_support.h"
#include "support/test_app.h"

TEST(SystemImageList, OneIndexDrawsAtBothSizes)
{
    test_support::TestApp();
    SHFILEINFOW folder;
    SHGetFileInfoW(u"a", FILE_ATTRIBUTE_DIRECTORY, &folder, sizeof folder,
                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX);
    const int arrow = SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_SHARE);
    for (int index : {folder.iIcon, arrow}) {
        const QPixmap small = SHGetImageList(SHIL_SMALL)->Pixmap(index);
        const QPixmap large = SHGetImageList(SHIL_EXTRALARGE)->Pixmap(index);
        ASSERT_FALSE(small.isNull()) << index;
        ASSERT_FALSE(large.isNull()) << index;
        EXPECT_EQ(small.size(), QSize(16, 16));
        EXPECT_EQ(large.size(), QSize(48, 48));
    }
    EXPECT_TRUE(SHGetImageList(SHIL_SMALL)->Pixmap(1 << 20).isNull());
}

TEST(SystemImageList, IconHandlesDrawTheirItemsIcon)
{
    test_support::TestApp();
    SHFILEINFOW info;
    SHGetFileInfoW(u"x.lnk", 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_ICON);
    ASSERT_NE(info.hIcon, nullptr);
    EXPECT_FALSE(IconFromHandle(info.hIcon).pixmap(32, 32).isNull());
    DestroyIcon(info.hIcon);
}
