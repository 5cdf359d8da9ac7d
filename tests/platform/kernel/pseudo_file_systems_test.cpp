// Which file systems walks leave out, told two ways: by the type name of the mount table
// (as the drive table reads it) and by the file system of an open folder (as the search
// walk asks it). The two must agree on every mount of the machine, and on the kinds a
// user can mount in a namespace of its own.
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include "kernel_fixture.h"
#include "platform/kernel/pseudo_file_systems.h"

namespace {

// Checks each mount point whose folder opens, with the type of the last mount there (the
// one that shows); returns the pseudo kinds among them.
std::set<std::string> CheckEveryMount() {
    std::map<std::string, std::string> types;
    FILE* table = ::setmntent("/proc/self/mounts", "r");
    if (!table) return {};
    while (const mntent* mount = ::getmntent(table)) types[mount->mnt_dir] = mount->mnt_type;
    ::endmntent(table);
    std::set<std::string> pseudo;
    for (const auto& [mountPoint, type] : types) {
        if (type == "autofs") continue;  // opening it mounts whatever it stands for
        const int folder = ::open(mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) continue;
        EXPECT_EQ(IsOnPseudoFileSystem(folder), IsPseudoFileSystemType(type)) << mountPoint << " " << type;
        if (IsPseudoFileSystemType(type)) pseudo.insert(type);
        ::close(folder);
    }
    return pseudo;
}

const char* const kMountableInside[] = {"proc", "sysfs", "devpts", "mqueue", "binfmt_misc"};

TEST(PseudoFileSystemTest, TypeNameAndOpenFolderAgreeOnEveryMount) {
    EXPECT_TRUE(CheckEveryMount().contains("proc"));
    std::string mounts;
    for (const std::string kind : kMountableInside) {
        const std::string folder = ScratchRoot() + "/" + kind;
        ::mkdir(folder.c_str(), 0700);
        mounts += "mount -t " + kind + " none " + folder + " &&";
    }
    EXPECT_EQ(RunSelfInside("unshare -Urmnipf --mount-proc", mounts,
                            "PseudoFileSystemTest.DISABLED_TypeNameAndOpenFolderAgreeInsideANamespace"),
              0);
}

TEST(PseudoFileSystemTest, DISABLED_TypeNameAndOpenFolderAgreeInsideANamespace) {
    const std::set<std::string> pseudo = CheckEveryMount();
    for (const char* kind : kMountableInside) EXPECT_TRUE(pseudo.contains(kind)) << kind;
}

}  // namespace
