/*
 * Checks that the clipboard shares its path list by reference. A list that a paste still holds
 * survives the clipboard being refilled, and it is freed when its last holder lets go.
 * CountedPathList counts destructions in the test's own integer.
 */
#include <gtest/gtest.h>

#include "views/clipboard.h"

namespace {

class CountedPathList : public PathList {
public:
    explicit CountedPathList(int& freed) : freed_(freed) {}
    ~CountedPathList() override { ++freed_; }

private:
    int& freed_;
};

TEST(Clipboard, ARunningPasteKeepsItsListWhenTheClipboardIsRefilled)
{
    int freed = 0;
    // The test holds the first list as a paste's operation would, next to the clipboard.
    PathListRef held = PathListRef::Adopt(new CountedPathList(freed));
    FillClipboard(held.Share(), true);
    EXPECT_TRUE(ClipboardIsCut());
    EXPECT_EQ(ClipboardPaths(), held.get());

    FillClipboard(PathListRef::Adopt(new CountedPathList(freed)), false);
    EXPECT_EQ(freed, 0) << "the operation still holds the first list";
    EXPECT_FALSE(ClipboardIsCut());
    // Dropping the last holder frees the first list, because the clipboard already let it go.
    held = {};
    EXPECT_EQ(freed, 1);

    // Emptying the clipboard frees the second list, because the clipboard alone held it.
    FillClipboard({}, false);
    EXPECT_EQ(freed, 2) << "copying again frees a list no operation holds";
    EXPECT_FALSE(ClipboardHoldsList());
}

} // namespace
