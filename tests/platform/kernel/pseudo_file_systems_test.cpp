// Which file systems walks leave out, told two ways: by the type name of the mount table
// (as the drive table reads it) and by the file system of an open folder (as the search
// walk asks it). The two must agree on every mount of the machine, and on the kinds a
// user can mount in a namespace of its own.
#include <fcntl.h>
#include <limits.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <set>

#include "kernel_fixture.h"
#include "platform/kernel/pseudo_file_systems.h"

namespace {

// Checks each mount point whose folder opens, with the type of the last mount there (the
// one that shows); returns the pseudo kinds among them.
std::set<std::string> CheckEveryMount()
{
    std::map<std::string, std::string> types;
    FILE* table = ::setmntent("/proc/self/mounts", "r");
    if (!table)
        return {};
    while (const mntent* mount = ::getmntent(table))
        types[mount->mnt_dir] = mount->mnt_type;
    ::endmntent(table);
    std::set<std::string> pseudo;
    for (const auto& [mountPoint, type] : types) {
        if (type == "autofs")
            continue; // opening it mounts whatever it stands for
        const int folder = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            continue;
        EXPECT_EQ(IsOnPseudoFileSystem(folder), IsPseudoFileSystemType(type)) << mountPoint << " " << type;
        if (IsPseudoFileSystemType(type))
            pseudo.insert(type);
        ::close(folder);
    }
    return pseudo;
}

// Runs `filter` in this same program, started in fresh user, mount, network, IPC and
// process namespaces after `setup`: only there may a user mount proc and sysfs. The
// program runs as the same user, so wherever the checkout is, it can start again.
int RunSelfInFreshNamespaces(const std::string& setup, const std::string& filter)
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return -1;
    self[length] = '\0';
    const std::string command = "unshare -Urmnipf --mount-proc sh -c \"" + setup + " exec '" + self +
                                "' --gtest_filter=" + filter + " --gtest_also_run_disabled_tests --gtest_brief=1\"";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kMountableInside[] = {"proc", "sysfs", "devpts", "mqueue", "binfmt_misc"};

TEST(PseudoFileSystemTest, TypeNameAndOpenFolderAgreeOnEveryMount)
{
    EXPECT_TRUE(CheckEveryMount().contains("proc"));
    std::string mounts;
    for (const std::string kind : kMountableInside) {
        const std::string folder = ScratchRoot() + "/" + kind;
        ::mkdir(folder.c_str(), 0700);
        mounts += "mount -t " + kind + " none " + folder + " &&";
    }
    EXPECT_EQ(
        RunSelfInFreshNamespaces(mounts, "PseudoFileSystemTest.DISABLED_TypeNameAndOpenFolderAgreeInsideANamespace"),
        0);
}

TEST(PseudoFileSystemTest, DISABLED_TypeNameAndOpenFolderAgreeInsideANamespace)
{
    const std::set<std::string> pseudo = CheckEveryMount();
    for (const char* kind : kMountableInside)
        EXPECT_TRUE(pseudo.contains(kind)) << kind;
}

} // namespace
