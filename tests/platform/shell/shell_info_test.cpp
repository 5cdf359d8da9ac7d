/*
 * Tests SHGetFileInfoW in two modes. With SHGFI_USEFILEATTRIBUTES, only the name and the given
 * attributes decide the type name and the system icon index. Without it, the item is looked up on
 * the drive and an icon handle is returned. The name-only cases cover folders, servers, shares,
 * drives and extensions, along with extension case, locale, truncation to the field and concurrent
 * callers.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/shell_info.h"
#include "shell_test_support.h"

namespace {

// USEFILEATTRIBUTES keeps the disk out of the lookup; TYPENAME and SYSICONINDEX fill szTypeName
// and iIcon.
constexpr UINT kByName = SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME | SHGFI_SYSICONINDEX;

SHFILEINFOW TypeOf(const char16_t* path, DWORD attributes = 0)
{
    SHFILEINFOW info;
    // A zero return is failure; the expectation records it but info is still returned for the
    // caller to compare.
    EXPECT_NE(SHGetFileInfoW(path, attributes, &info, sizeof info, kByName), 0u);
    return info;
}

std::u16string TypeName(const char16_t* path, DWORD attributes = 0)
{
    return TypeOf(path, attributes).szTypeName;
}

} // namespace

TEST(TypeByName, FormsAndExtensionsGiveTheirTypes)
{
    // ScratchDrive is called only for its setup; its result is not used.
    ScratchDrive();
    struct Case {
        const char16_t* path;
        DWORD attributes;
        const char16_t* type;
    } const cases[] = {
        {u"a", FILE_ATTRIBUTE_DIRECTORY, u"Folder"},
        {u"a", 0, u"File"},
        {u"\\\\a", 0, u"Server"},
        {u"\\\\a\\a", 0, u"Network Share"},
        {u"C:\\", 0, u"Local Disk"},
        {u".exe", 0, u"Application"},
        {u"setup.EXE", 0, u"Application"},
        {u".lnk", 0, u"Shortcut"},
        {u"b.txt", 0, u"Plain text document"},
        {u"archive.qqzz", 0, u"QQZZ File"},
        // Only the name counts: nothing of this exists.
        {u"Z:\\no\\such\\folder\\report.txt", 0, u"Plain text document"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeName(c.path, c.attributes), c.type)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
}

TEST(TypeByName, CaseOfTheExtensionDoesNotMatter)
{
    const SHFILEINFOW upper = TypeOf(u"A.TXT");
    const SHFILEINFOW lower = TypeOf(u"b.txt");
    EXPECT_EQ(std::u16string(upper.szTypeName), lower.szTypeName);
    EXPECT_EQ(upper.iIcon, lower.iIcon);
    EXPECT_EQ(TypeOf(u"setup.EXE").iIcon, TypeOf(u".exe").iIcon);
    // A folder and a file with the same name get different indices, so the attributes take part in
    // the icon choice.
    EXPECT_NE(TypeOf(u"a", FILE_ATTRIBUTE_DIRECTORY).iIcon, TypeOf(u"a").iIcon);
}

TEST(TypeByName, ShortcutsShowTheArrowImage)
{
    // The expectation requires the .lnk type's icon index to equal the overlay index for
    // IDO_SHGIOI_SHARE.
    const int arrow = SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_SHARE);
    EXPECT_GE(arrow, 0);
    EXPECT_EQ(TypeOf(u".lnk").iIcon, arrow);
}

TEST(TypeByName, TypeNamesAreEnglishWhateverTheLocale)
{
    // The German locale holds only for the one call and is reset to the C locale afterwards.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TypeName(u"notes.txt"), u"Plain text document");
    QLocale::setDefault(QLocale::c());
}

TEST(TypeByName, LongTypeNamesAreCutToTheField)
{
    const std::u16string name = u"x." + std::u16string(120, u'q');
    const std::u16string type = TypeName(name.c_str());
    // szTypeName holds 80 char16_t, so 79 characters plus the terminator fit. The type here would
    // be 120 Q's followed by " File", as archive.qqzz gives "QQZZ File", and the cut keeps the
    // first 79 Q's.
    EXPECT_EQ(type.size(), 79u);
    EXPECT_EQ(type, std::u16string(79, u'Q'));
}

TEST(TypeByName, ThreadsAskingAtOnceGetOneIndexPerIcon)
{
    // The type cache asks from listing and search workers at the same time.
    const char16_t* names[] = {u"t.pdf", u"t.png", u"t.mp3", u"t.zip", u"t.html", u"t.odt", u"t.iso", u"t.svg"};
    // Each of 8 threads keeps its first-round indices and appends -1 whenever a later round
    // answers differently, so any change alters that thread's vector.
    std::vector<std::vector<int>> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round)
                for (std::size_t i = 0; i < std::size(names); ++i) {
                    SHFILEINFOW info;
                    SHGetFileInfoW(names[i], 0, &info, sizeof info, kByName);
                    if (round == 0)
                        seen[t].push_back(info.iIcon);
                    else if (info.iIcon != seen[t][i])
                        seen[t].push_back(-1); // a changed answer shows up as a mismatch below
                }
        });
    for (auto& thread : threads)
        thread.join();
    // Comparing every thread with thread 0 checks that all threads saw one index per name.
    for (int t = 1; t < 8; ++t)
        EXPECT_EQ(seen[t], seen[0]);
}

TEST(TypeOfItem, ExistingItemsAreLookedUpAndGiveAnIcon)
{
    WriteHostFile(ScratchDrive() / "Docs" / "plan.txt", "plan");
    SHFILEINFOW info;
    // Without USEFILEATTRIBUTES the item must exist; C:\Docs is the folder just written under the
    // scratch drive.
    ASSERT_NE(SHGetFileInfoW(u"C:\\Docs", 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_ICON), 0u);
    EXPECT_EQ(std::u16string(info.szTypeName), u"Folder");
    ASSERT_NE(info.hIcon, nullptr);
    // SHGFI_ICON hands the caller an icon to destroy; a true result shows the handle was valid.
    EXPECT_TRUE(DestroyIcon(info.hIcon));

    ASSERT_NE(SHGetFileInfoW(u"C:\\Docs\\plan.txt", 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_ICON), 0u);
    EXPECT_EQ(std::u16string(info.szTypeName), u"Plain text document");
    EXPECT_TRUE(DestroyIcon(info.hIcon));

    // A missing file gives 0, unlike the name-only lookups, where nothing needs to exist.
    EXPECT_EQ(SHGetFileInfoW(u"C:\\Docs\\gone.txt", 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_ICON), 0u);
}
