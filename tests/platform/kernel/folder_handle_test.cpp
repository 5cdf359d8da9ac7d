// Walking relative to open folders: a listed child is entered only while it is still the
// folder the listing saw, a deep walk holds few folders open, a read-only folder is
// opened up only while entries leave it, and ".." tells what lies inside what.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "kernel_fixture.h"
#include "platform/kernel/folder_handle.h"

namespace {

class FolderHandleTest : public KernelTest {};

// lstat reports the link itself, not its target. If lstat fails, the zeroed stat gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat item {};
    ::lstat(path.c_str(), &item);
    return item.st_mode & 07777;
}

std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    // Counts the entries of /proc/self/fd, that is the descriptors open in this process at that
    // moment.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST_F(FolderHandleTest, AListedFolderIsEnteredOnlyWhileItIsStillThatFolder)
{
    struct Case {
        const char* name;
        void (*swap)(const std::string& sub, const std::string& other);
        DWORD error;
    };
    // Each case changes "tree/sub" after the listing has seen it and before OpenChild enters it.
    const Case cases[] = {
        {"unchanged", [](const std::string&, const std::string&) {}, ERROR_SUCCESS},
        {"exchanged for a link",
         [](const std::string& sub, const std::string& other) {
             ::renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, (other + "-link").c_str(), RENAME_EXCHANGE);
         },
         ERROR_PATH_NOT_FOUND},
        {"exchanged for another folder",
         [](const std::string& sub, const std::string& other) {
             ::renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
         },
         ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the folder from scratch, so the swap of one case cannot reach the
        // next.
        std::filesystem::remove_all(Host());
        ::mkdir(Host().c_str(), 0777);
        ::mkdir(Host("tree").c_str(), 0755);
        ::mkdir(Host("tree/sub").c_str(), 0755);
        WriteHostFile(Host("tree/sub/own"), "own");
        ::mkdir(Host("other").c_str(), 0755);
        WriteHostFile(Host("other/victim"), "victim");
        ::symlink(Host("other").c_str(), Host("other-link").c_str());

        FolderHandle tree;
        ASSERT_TRUE(tree.Open(Win("tree")));
        FolderEntry sub;
        ASSERT_TRUE(tree.Next(sub));
        ASSERT_EQ(sub.name, u"sub");
        c.swap(Host("tree/sub"), Host("other"));

        FolderHandle entered;
        SetLastError(ERROR_SUCCESS);
        // OpenChild may succeed only in the unchanged case. After a swap it must fail with
        // ERROR_PATH_NOT_FOUND rather than enter "other".
        EXPECT_EQ(tree.OpenChild(sub, entered), c.error == ERROR_SUCCESS);
        EXPECT_EQ(GetLastError(), c.error);
        if (c.error == ERROR_SUCCESS) {
            FolderEntry inside;
            // The entered folder is the original "sub", so it lists "own", not "victim".
            ASSERT_TRUE(entered.Next(inside));
            EXPECT_EQ(inside.name, u"own");
        }
    }
}

TEST_F(FolderHandleTest, ADeepWalkHoldsFewFoldersOpenAndComesBackUpThroughTheParents)
{
    constexpr int kDepth = 300;
    // The folders are built with openat one level at a time, so no 300-part path is ever needed.
    // Each step closes the folder above it.
    int folder = ::open(Host().c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < kDepth; ++level) {
        ::mkdirat(folder, "level", 0755);
        // Levels 0, 50, ... 250 each get a "beside" file, which makes kDepth / 50 = 6 files.
        if (level % 50 == 0)
            ::close(::openat(folder, "beside", O_WRONLY | O_CREAT, 0644));
        const int next = ::openat(folder, "level", O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = next;
    }
    ::close(folder);

    // Far fewer descriptors than levels: the walk must park the folders above it.
    struct rlimit limit {};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // The limit is the current count plus 48, far below the 300 levels, so keeping every folder
    // open would exceed it.
    const struct rlimit lowered = {OpenDescriptors() + 48, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<std::unique_ptr<FolderHandle>> chain;
    chain.push_back(std::make_unique<FolderHandle>());
    ASSERT_TRUE(chain.back()->Open(Win()));
    int besides = 0;
    for (;;) {
        FolderEntry entry;
        FolderEntry deeper;
        // In each folder, "beside" files are counted and the other entry, "level", is kept as the
        // next to enter. An empty name means the deepest folder has been reached.
        while (chain.back()->Next(entry)) {
            if (entry.name == u"beside")
                ++besides;
            else
                deeper = entry;
        }
        if (deeper.name.empty())
            break;
        chain.push_back(std::make_unique<FolderHandle>());
        ASSERT_TRUE(chain[chain.size() - 2]->OpenChild(deeper, *chain.back())) << chain.size();
    }
    // The chain holds the top folder plus the 300 levels.
    EXPECT_EQ(chain.size(), kDepth + 1u);
    EXPECT_EQ(besides, kDepth / 50);
    // Climbing back, each folder is still the one it was and can act on its entries.
    while (chain.size() > 1) {
        // After the innermost handle is dropped, the folder above it must still be able to find
        // its "level" child.
        chain.pop_back();
        FolderEntry entry;
        EXPECT_TRUE(chain.back()->Find(u"level", entry)) << chain.size();
    }
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

TEST_F(FolderHandleTest, AReadOnlyFolderIsOpenedUpOnlyWhileEntriesLeaveIt)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "kept");
        ::mkdir(Host("ro").c_str(), 0755);
        WriteHostFile(Host("ro/file"), "file");
        ::chmod(Host("ro").c_str(), 0555);
        FolderHandle parent;
        ASSERT_TRUE(parent.Open(Win()));
        FolderEntry item;
        ASSERT_TRUE(parent.Find(u"ro", item));
        {
            FolderHandle ro;
            ASSERT_TRUE(parent.OpenChild(item, ro));
            ro.AllowOpeningUp();
            // AllowOpeningUp alone does not change the mode. The mode changes only once an entry
            // is deleted.
            EXPECT_EQ(ModeOf(Host("ro")), 0555u) << "not before an entry leaves";
            FolderEntry file;
            ASSERT_TRUE(ro.Find(u"file", file));
            ASSERT_TRUE(ro.DeleteChildFile(file));
            EXPECT_EQ(ModeOf(Host("ro")), 0755u);
            if (removed) {
                // The folder is removed through its parent while its own handle is still open.
                ASSERT_TRUE(parent.RemoveChildFolder(item, ro));
            }
        }
        EXPECT_EQ(HostExists(Host("ro")), !removed);
        if (!removed) {
            // Once the handle closes, the kept folder goes back to 0555.
            EXPECT_EQ(ModeOf(Host("ro")), 0555u) << "read-only again once the handle closes";
        }
        ::chmod(Host("ro").c_str(), 0755);
    }
}

TEST_F(FolderHandleTest, AFolderKnowsWhetherItLiesInsideAnotherWhateverThePathSays)
{
    ::mkdir(Host("top").c_str(), 0755);
    ::mkdir(Host("top/a").c_str(), 0755);
    ::mkdir(Host("top/a/b").c_str(), 0755);
    ::mkdir(Host("beside").c_str(), 0755);
    ::symlink(Host("top/a").c_str(), Host("beside/alias").c_str());
    FolderHandle here;
    ASSERT_TRUE(here.Open(Win()));
    FolderEntry top;
    ASSERT_TRUE(here.Find(u"top", top));
    FolderHandle throughLink;
    // The path goes through the "alias" link and resolves to "top/a/b". It is judged by the folder
    // it reaches, not by the path text.
    ASSERT_TRUE(throughLink.Open(Win("beside/alias/b")));
    EXPECT_TRUE(throughLink.IsOrIsBelow(top.identity));
    FolderHandle beside;
    ASSERT_TRUE(beside.Open(Win("beside")));
    EXPECT_FALSE(beside.IsOrIsBelow(top.identity));
    FolderHandle topItself;
    ASSERT_TRUE(topItself.Open(Win("top")));
    // A folder counts as being at or below itself.
    EXPECT_TRUE(topItself.IsOrIsBelow(top.identity));
}

} // namespace
