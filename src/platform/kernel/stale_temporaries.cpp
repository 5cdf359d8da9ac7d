#include "stale_temporaries.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host_copy.h"
#include "host_location.h"

namespace {

bool OwnerIsGone(pid_t owner)
{
    // A process that runs, or that this user may not signal, may still be writing.
    return owner != 0 && ::kill(owner, 0) != 0 && errno == ESRCH;
}

// Only what this user's copies make under such a name: a file, or a folder tree on its
// way to another file system. A link under the name is not ours to remove.
void RemoveStaleItem(int folder, const char* name)
{
    struct stat item {};
    if (::fstatat(folder, name, &item, AT_SYMLINK_NOFOLLOW) != 0 || item.st_uid != ::geteuid())
        return;
    if (S_ISDIR(item.st_mode))
        RemoveHostTree(HostLocation(folder, name));
    else if (S_ISREG(item.st_mode))
        ::unlinkat(folder, name, 0);
}

} // namespace

void RemoveStaleTemporariesIn(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries))
        if (OwnerIsGone(TemporaryNameOwner(entry->d_name)))
            RemoveStaleItem(folder, entry->d_name);
    ::closedir(entries);
}

void RemoveStaleTemporaries(const std::string& hostFolder)
{
    const int folder = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    RemoveStaleTemporariesIn(folder);
    ::close(folder);
}

void RemoveStaleTemporariesOnceBeside(const HostLocation& item)
{
    const int folder = ::openat(item.folder, item.FolderPart().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    static std::mutex lock;
    static std::set<std::pair<dev_t, ino_t>> swept;
    struct stat identity {};
    bool first = false;
    if (::fstat(folder, &identity) == 0) {
        const std::lock_guard hold(lock);
        first = swept.emplace(identity.st_dev, identity.st_ino).second;
    }
    if (first)
        RemoveStaleTemporariesIn(folder);
    ::close(folder);
}
