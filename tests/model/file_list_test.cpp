#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/file_list.h"
#include "model/path_list.h"
#include "model/path_list_ref.h"

TEST(FileList, StartsEmptyAndKeepsRecordsInOrderAcrossGrowth)
{
    // Far enough for the storage to move from the heap into a mapping of its own and for
    // that mapping to grow twice.
    constexpr int kRecords = 60000;
    FileList list;
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.error, 0);
    for (int i = 0; i < kRecords; ++i) {
        FileDetail item{};
        item.size = static_cast<ULONGLONG>(i);
        list.Add(item);
    }
    ASSERT_EQ(list.GetSize(), kRecords);
    for (int i = 0; i < kRecords; ++i)
        ASSERT_EQ(list[i].size, static_cast<ULONGLONG>(i));
}

TEST(FileList, KeepsEveryNameWhileItGrowsAndCutsThemAsFoundNamesAre)
{
    // Enough names to fill several blocks of name storage, with records added and renamed
    // among them; each name must still read back at the end.
    FileList list;
    std::vector<std::u16string> expected;
    for (int i = 0; i < 20000; ++i) {
        std::u16string name = u"item" + std::u16string(static_cast<std::size_t>(i % 300), u'x');
        FileDetail item{};
        list.SetName(item, name);
        list.Add(item);
        name.resize(std::min<std::size_t>(name.size(), MAX_PATH - 1));
        expected.push_back(name);
    }
    list.SetName(list[7], u"renamed");
    expected[7] = u"renamed";

    ASSERT_EQ(list.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.GetSize(); ++i)
        ASSERT_EQ(std::u16string(list[i].name), expected[static_cast<std::size_t>(i)]) << i;
}

TEST(PathList, LastHolderToLetGoDeletesTheList)
{
    // The clipboard hands its list to a paste and is then replaced: the paste keeps it.
    static int destroyed = 0;
    struct Watched : PathList {
        ~Watched() override { ++destroyed; }
    };
    auto* list = new Watched;
    list->Add(u"C:\\Data");
    list->AddRef();  // the paste takes a reference
    list->Release(); // the clipboard lets go
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ((*list)[0], u"C:\\Data");
    list->Release(); // the paste ends
    EXPECT_EQ(destroyed, 1);
}

TEST(PathListRef, EachHandleHoldsOneReferenceAndTheLastOneFreesTheList)
{
    static int destroyed = 0;
    struct Watched : PathList {
        ~Watched() override { ++destroyed; }
    };
    {
        PathListRef clipboard = PathListRef::Adopt(new Watched);
        PathListRef paste = clipboard.Share();
        EXPECT_EQ(paste.get(), clipboard.get());
        EXPECT_EQ(clipboard->refCount, 2);

        // Refilling the clipboard lets go of its reference only.
        clipboard = PathListRef::New();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(paste->refCount, 1);

        // A move carries the reference along and leaves nothing behind to count.
        PathListRef moved = std::move(paste);
        EXPECT_FALSE(paste);
        EXPECT_FALSE(paste.Share());
        PathList* handedOver = moved.HandOver();
        EXPECT_FALSE(moved);
        EXPECT_EQ(destroyed, 0);
        handedOver->Release(); // what the receiver of a bare reference does
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 1);
}
