/*
 * Checks SortItems on FileLists and SortOrder on index lists. MakeList turns Item rows into
 * records, and Names joins the resulting order with commas for one comparison per case. The cases
 * cover each column and direction, folder grouping, folding of A-Z only, empty texts, long shared
 * prefixes, a generated order check over 3000 names, records moved whole and the folder column
 * used by search hits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/sort_items.h"
#include "platform/base/name_compare.h"

namespace {

struct Item {
    std::u16string name;
    bool folder;
    ULONGLONG size;
    LONGLONG modified;
    const char16_t* type;
};

const char16_t kText[] = u"Text document";
const char16_t kFolderType[] = u"folder";
const char16_t kImage[] = u"Image";

// SetName gives each record its name through the list, while typeText keeps the Item's pointer, so
// the type arrays must outlive the list; the ones here are static or outlive the test body.
std::unique_ptr<FileList> MakeList(const std::vector<Item>& items)
{
    auto list = std::make_unique<FileList>();
    for (const Item& item : items) {
        FileDetail record{};
        list->SetName(record, item.name);
        record.attributes = item.folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
        record.size = item.size;
        // The signed time is stored as 64 unsigned bits split into low and high halves; -5 becomes
        // all ones in the high word.
        record.modified.dwLowDateTime = static_cast<DWORD>(static_cast<ULONGLONG>(item.modified));
        record.modified.dwHighDateTime = static_cast<DWORD>(static_cast<ULONGLONG>(item.modified) >> 32);
        record.typeText = item.type;
        list->Add(record);
    }
    return list;
}

std::u16string Names(const FileList& list)
{
    std::u16string names;
    for (const FileDetail& record : list) {
        if (!names.empty())
            names += u',';
        // Names are joined with commas and no trailing comma, so an empty name still takes its own
        // slot.
        names += record.name;
    }
    return names;
}

// Two folders and four files of distinct sizes and times, so that every order is defined
// (src is given a size only to keep the size orders free of ties).
const std::vector<Item> kMixed = {
    {u"readme.txt", false, 300, 40, kText},
    {u"Docs", true, 0, 10, kFolderType},
    {u"photo.jpg", false, 5000000000ull, 20, kImage},
    {u"src", true, 4096, 90, kFolderType},
    {u"a.txt", false, 2, 60, kText},
    {u"_notes", false, 70, -5, kText},
};

struct SortCase {
    const char* what;
    int column;
    bool ascending;
    const char16_t* expected;
};

// Gives each instance a test name built from its column and direction; a column outside the four
// named ones becomes "Column" plus its number.
std::string SortCaseName(const testing::TestParamInfo<SortCase>& info)
{
    static const char* const columns[] = {"Name", "Size", "Date", "Type"};
    const int column = info.param.column;
    const std::string key =
        column >= NameColumn && column <= TypeColumn ? columns[column] : "Column" + std::to_string(column);
    return key + (info.param.ascending ? "Ascending" : "Descending");
}

class SortRecords : public testing::TestWithParam<SortCase> {};

TEST_P(SortRecords, MatchesTheRuleOfItsColumnAndDirection)
{
    const SortCase& c = GetParam();
    // Each case sorts a fresh list in kMixed's order.
    const auto list = MakeList(kMixed);
    SortItems(*list, c.ascending, c.column);
    EXPECT_EQ(Names(*list), c.expected) << c.what;
}

// For size ascending, the folders come first, Docs at 0 and then src at 4096, then files by size:
// 2, 70, 300 and 5000000000. For date ascending, _notes at -5 comes first, so the sort reads times
// as signed, and folders mix with files. An unknown column, or the folder column on records,
// leaves the input order.
INSTANTIATE_TEST_SUITE_P(
    Columns, SortRecords,
    testing::Values(
        // Underscore (0x5F) sorts before the folded letters (0x61 on).
        SortCase{"name ascending, folders first", NameColumn, true, u"Docs,src,_notes,a.txt,photo.jpg,readme.txt"},
        SortCase{"name descending, folders last", NameColumn, false, u"readme.txt,photo.jpg,a.txt,_notes,src,Docs"},
        SortCase{"size ascending, folders first", SizeColumn, true, u"Docs,src,a.txt,_notes,readme.txt,photo.jpg"},
        SortCase{"size descending, largest file first", SizeColumn, false,
                 u"photo.jpg,readme.txt,_notes,a.txt,src,Docs"},
        SortCase{"date ascending mixes folders and files", DateColumn, true,
                 u"_notes,Docs,photo.jpg,readme.txt,a.txt,src"},
        SortCase{"date descending", DateColumn, false, u"src,a.txt,readme.txt,photo.jpg,Docs,_notes"},
        SortCase{"out of range leaves the order", 7, true, u"readme.txt,Docs,photo.jpg,src,a.txt,_notes"},
        SortCase{"folder, which records lack, leaves the order", FolderColumn, true,
                 u"readme.txt,Docs,photo.jpg,src,a.txt,_notes"}),
    SortCaseName);

TEST(SortItems, TypeColumnGroupsFoldersAndComparesTypeTextsFolded)
{
    const char16_t image[] = u"IMAGE"; // another entry with an equal text, folded
    const auto list = MakeList({{u"b", false, 0, 0, kText},
                                {u"dir", true, 0, 0, kFolderType},
                                {u"a", false, 0, 0, image},
                                {u"c", false, 0, 0, nullptr}});
    SortItems(*list, true, TypeColumn);
    // The folder comes first; c, with a null type, sorts before "IMAGE" and "Text document".
    EXPECT_EQ(Names(*list), u"dir,c,a,b");
    SortItems(*list, false, TypeColumn);
    // Descending reverses everything, including placing the folder last.
    EXPECT_EQ(Names(*list), u"b,a,c,dir");
}

TEST(SortItems, FoldsOnlyAToZ)
{
    // A and a tie; U+00C0 and U+00E0 are different letters, the capital first; both
    // come after every ASCII letter.
    const auto list = MakeList({{u"\u00E0b", false, 0, 0, kText},
                                {u"\u00C0c", false, 0, 0, kText},
                                {u"Zed", false, 0, 0, kText},
                                {u"abc", false, 0, 0, kText},
                                {u"ABD", false, 0, 0, kText},
                                {u"ab", false, 0, 0, kText}});
    SortItems(*list, true, NameColumn);
    // "ab" before "abc", since a prefix sorts first, and "abc" before "ABD" once case is folded.
    EXPECT_EQ(Names(*list), u"ab,abc,ABD,Zed,\u00C0c,\u00E0b");
}

TEST(SortItems, TextsShorterThanTheKeyDownToNothingSortFirst)
{
    const auto list = MakeList({{u"", false, 0, 0, kText}, {u"ab", false, 0, 0, u""}, {u"a", false, 0, 0, kImage}});
    SortItems(*list, false, NameColumn);
    // Descending by name puts the empty name last.
    EXPECT_EQ(Names(*list), u"ab,a,");
    SortItems(*list, true, TypeColumn);
    // By type ascending, the empty type of "ab" leads, "Image" is next and "Text document" last.
    EXPECT_EQ(Names(*list), u"ab,a,");
}

TEST(SortItems, NamesSharingLongPrefixesAndCaseOnlyTies)
{
    // Past the first four units the order still holds; names equal but for the case of
    // A-Z end next to each other in either order.
    const auto sorted = MakeList({{u"IMG_0010.jpg", false, 0, 0, kImage},
                                  {u"img_0002.jpg", false, 0, 0, kImage},
                                  {u"IMG_0002.JPG", false, 0, 0, kImage},
                                  {u"img_0001.jpg", false, 0, 0, kImage},
                                  {u"img", false, 0, 0, kImage}});
    FileList& list = *sorted;
    SortItems(list, true, NameColumn);
    ASSERT_EQ(list.GetSize(), 5);
    EXPECT_EQ(std::u16string(list[0].name), u"img");
    EXPECT_EQ(std::u16string(list[1].name), u"img_0001.jpg");
    const std::u16string tied = std::u16string(list[2].name) + u',' + list[3].name;
    // The order within a case-only tie is not fixed, so either order passes.
    EXPECT_TRUE(tied == u"img_0002.jpg,IMG_0002.JPG" || tied == u"IMG_0002.JPG,img_0002.jpg")
        << "case-only twins must sit together";
    EXPECT_EQ(std::u16string(list[4].name), u"IMG_0010.jpg");
}

TEST(SortItems, NamesInAnyMixOfSharedPrefixesAndLengthsFollowTheFoldedOrder)
{
    // Names built from few pieces share prefixes of every length and end on and between
    // the steps the sort reads them in; a few units above ASCII and case twins mixed in.
    const std::u16string pieces[] = {u"a", u"A", u"ab", u"file", u"0000", u"1", u"_", u"\u00E9", u"\uFFFD", u"."};
    std::vector<Item> items;
    // A fixed seed and a fixed update rule produce the same names on every run.
    std::uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        std::u16string name;
        // state % 6 gives 1 to 6 pieces per name.
        for (int parts = 1 + static_cast<int>(state % 6); parts > 0; --parts) {
            state = state * 1103515245u + 12345u;
            name += pieces[(state >> 16) % std::size(pieces)];
        }
        // Every seventh item is a folder, so grouping is checked along with names.
        items.push_back({name, i % 7 == 0, 0, 0, kText});
    }
    for (const bool ascending : {true, false}) {
        const auto list = MakeList(items);
        SortItems(*list, ascending, NameColumn);
        ASSERT_EQ(list->GetSize(), static_cast<int>(items.size()));
        for (int i = 1; i < list->GetSize(); ++i) {
            // For descending, the pair is swapped, so the same ascending rule can check every
            // neighbouring pair.
            const FileDetail& a = ascending ? (*list)[i - 1] : (*list)[i];
            const FileDetail& b = ascending ? (*list)[i] : (*list)[i - 1];
            const bool aFolder = a.attributes & FILE_ATTRIBUTE_DIRECTORY,
                       bFolder = b.attributes & FILE_ATTRIBUTE_DIRECTORY;
            // aFolder > bFolder means a folder before a file; otherwise both are the same kind and
            // must be in folded order or equal.
            ASSERT_TRUE(aFolder > bFolder || (aFolder == bFolder && CompareNamesFolded(a.name, b.name) <= 0))
                << "row " << i << (ascending ? " ascending" : " descending");
        }
    }
}

TEST(SortItems, LargeListIsOrderedAndKeepsEveryRecordWhole)
{
    // Records are moved whole: each one's fields still belong together afterwards.
    FileList list;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        FileDetail record{};
        // A letter and a digit give many equal names, so only the size order is checked here.
        const std::u16string name = u"f" + std::u16string(1, static_cast<char16_t>(u'a' + (i * 7919) % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        list.SetName(record, name);
        // Sizes spread over 0 to 100002, and each modified time is set to three times its record's
        // size to tie the two fields together.
        record.size = static_cast<ULONGLONG>((i * 104729) % 100003);
        record.modified.dwLowDateTime = static_cast<DWORD>(record.size * 3);
        list.Add(record);
    }
    SortItems(list, false, SizeColumn);
    for (int i = 0; i < n; ++i) {
        // If a sort moved one field without its record, this link between the size and the time
        // would break.
        ASSERT_EQ(list[i].modified.dwLowDateTime, static_cast<DWORD>(list[i].size * 3));
        if (i > 0) {
            ASSERT_GE(list[i - 1].size, list[i].size);
        }
    }
}

TEST(SortOrder, FolderColumnGroupsFoldersAndComparesFoldersLikeNames)
{
    // Search hits carry the folder that holds them; the folder column sorts by it as
    // names sort, folders first: "_" before the letters, A-Z folded.
    struct Hit {
        const char16_t* name;
        const char16_t* folder;
        DWORD attributes;
    } const hits[] = {
        {u"x", u"C:\\B\\", 0},
        {u"d", u"C:\\z\\", FILE_ATTRIBUTE_DIRECTORY},
        {u"y", u"c:\\a\\", 0},
        {u"w", u"C:\\_\\", 0},
    };
    // Passes each hit's name, folder and attributes, with the other fields empty.
    const auto fieldsOf = [&hits](std::uint32_t i) {
        return SortFields{hits[i].name, nullptr, hits[i].folder, 0, {}, hits[i].attributes};
    };
    const auto names = [&hits](const std::vector<std::uint32_t>& order) {
        std::u16string text;
        for (const std::uint32_t i : order)
            text += hits[i].name;
        return text;
    };
    // d is the only folder, so it leads. Among the files, folded "c:\" equals "C:\", and then '_'
    // (0x5F) sorts before 'a' (0x61), and "a" before folded "b", giving w, y, x.
    EXPECT_EQ(names(SortOrder(4, fieldsOf, true, FolderColumn)), u"dwyx");
    EXPECT_EQ(names(SortOrder(4, fieldsOf, false, FolderColumn)), u"xywd");
    // A column equal to ListColumnCount gives an empty order.
    EXPECT_TRUE(SortOrder(4, fieldsOf, true, ListColumnCount).empty());
}

} // namespace
