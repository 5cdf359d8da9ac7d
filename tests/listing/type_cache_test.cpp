/*
 * Runs TypeCache against the real shell lookup wrapped in a counter, so each test can tell how
 * many shell questions a series of lookups cost. Lookups return references to cached entries, and
 * the tests compare their addresses: the same address means the same entry. Cases cover one entry
 * per extension whatever its case, seeding of fixed entries, extension texts, an entry per drive
 * root and concurrent first lookups of the same extension.
 */
#include "listing/type_cache.h"
#include "platform/shell/shell_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The real shell, with every question counted.
std::atomic<int> shellQuestions{0};
// Same signature as SHGetFileInfoW: counts, then forwards the call unchanged. The counter is
// atomic because one test calls it from eight threads at once.
std::uintptr_t CountedShell(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags)
{
    ++shellQuestions;
    return SHGetFileInfoW(path, attributes, info, size, flags);
}

class TypeCacheTest : public ::testing::Test {
protected:
    // The counter is global, so it is reset for each test; the cache member is built fresh with
    // each fixture.
    void SetUp() override { shellQuestions = 0; }
    TypeCache cache{{CountedShell, SHGetIconOverlayIndexW}};
};

// Assumes a non-null pointer, so use it only on texts the cache is expected to set.
std::u16string Text(const WCHAR* text)
{
    return text;
}

TEST_F(TypeCacheTest, ShellIsAskedOncePerExtensionWhateverItsCase)
{
    const TypeInfo& upper = cache.ForItem(u"A.TXT", 0);
    const TypeInfo& lower = cache.ForItem(u"b.txt", 0);
    const TypeInfo& mixed = cache.ForItem(u"notes.Txt", FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(&upper, &lower);
    EXPECT_EQ(&upper, &mixed);
    // Three spellings of one extension, one with the hidden attribute, cost a single shell
    // question and share one entry.
    EXPECT_EQ(shellQuestions, 1);
    EXPECT_EQ(Text(upper.extensionText), u"TXT");
    EXPECT_FALSE(Text(upper.typeName).empty());

    const TypeInfo& other = cache.ForItem(u"c.doc", 0);
    EXPECT_NE(&other, &upper);
    // A new extension makes a new entry and a second question.
    EXPECT_EQ(shellQuestions, 2);
}

TEST_F(TypeCacheTest, SeedingMakesTheFixedEntriesOnce)
{
    cache.Seed();
    const int seeded = shellQuestions;
    // Seeding costs exactly six questions, and a second Seed asks nothing more.
    EXPECT_EQ(seeded, 6);
    cache.Seed();
    EXPECT_EQ(shellQuestions, seeded);

    // Folders, names without a dot, programs and shortcuts ask nothing more.
    const TypeInfo& program = cache.ForItem(u"setup.EXE", 0);
    EXPECT_EQ(&program, &cache.ForItem(u"other.exe", 0));
    EXPECT_EQ(&cache.ForItem(u"Documents", FILE_ATTRIBUTE_DIRECTORY), &cache.ForItem(u"x.y", FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(&cache.ForItem(u"Makefile", 0), &cache.ForItem(u"README", 0));
    cache.ForItem(u"Link.LNK", 0);
    cache.ForServer();
    cache.ForShare();
    // Programs, shortcuts, folders, names without a dot, servers and shares all resolve to seeded
    // entries and ask nothing.
    EXPECT_EQ(shellQuestions, seeded);
    EXPECT_EQ(Text(program.extensionText), u"EXE");

    // Shortcuts show the link overlay rather than a type icon.
    EXPECT_EQ(cache.ForItem(u"a.lnk", 0).iconIndex, SHGetIconOverlayIndexW(nullptr, IDO_SHGIOI_SHARE));
}

TEST_F(TypeCacheTest, ExtensionTextIsTheUpperCasedLastExtension)
{
    struct Case {
        const char16_t* name;
        DWORD attributes;
        const char16_t* extensionText;
    };
    const Case cases[] = {
        {u"report.final.doc", 0, u"DOC"},
        {u"Photos.2024", FILE_ATTRIBUTE_DIRECTORY, u""},
        {u"Makefile", 0, u""},
        {u"archive.tar.GZ", 0, u"GZ"},
        {u"data.verylongextension", 0, u"VERYLONGE"},       // cut, and always terminated
        {u"na\u00efve.\u00e9t\u00e9", 0, u"\u00e9T\u00e9"}, // only a-z change case
    };
    // The index is streamed so a failure names its case.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Text(cache.ForItem(cases[i].name, cases[i].attributes).extensionText), cases[i].extensionText)
            << "case " << i;
}

TEST_F(TypeCacheTest, DrivesHaveAnEntryEach)
{
    const TypeInfo& c = cache.ForDriveRoot(u"C:\\");
    EXPECT_EQ(&c, &cache.ForDriveRoot(u"C:\\"));
    EXPECT_NE(&c, &cache.ForDriveRoot(u"D:\\"));
    // Each new drive root asks once; asking for C: again reuses its entry.
    EXPECT_EQ(shellQuestions, 2);
}

TEST_F(TypeCacheTest, WorkersMeetingANewExtensionTogetherMakeOneEntry)
{
    std::vector<const TypeInfo*> seen(8);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < seen.size(); ++i)
        workers.emplace_back([&, i] {
            // Every thread ends on round 199, which is odd and so asks for "clip.MP4"; all eight
            // must therefore hold the same entry's address.
            for (int round = 0; round < 200; ++round)
                seen[i] = &cache.ForItem(round % 2 ? u"clip.MP4" : u"song.mp3", 0);
        });
    for (std::thread& worker : workers)
        worker.join();
    // Eight threads making 1600 lookups between them still cost one question per extension, two in
    // all.
    EXPECT_EQ(shellQuestions, 2);
    for (const TypeInfo* entry : seen)
        EXPECT_EQ(entry, seen.front());
}

} // namespace
