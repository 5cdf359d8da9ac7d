/*
 * Implements FolderHandle on Linux. A local folder is held as a descriptor, and its entries are
 * listed, looked at, created, removed, copied and moved relative to that descriptor. A network
 * folder keeps its path and goes through the Windows-style calls by path. The handles of one walk
 * form a chain through parent and child; when Attach opens a folder 32 levels below another, that
 * ancestor is parked: its listing is read ahead into namesAhead and its descriptor is closed. Fd
 * is the way in to a descriptor: it brings a parked folder back through ".." of the handle below,
 * or reopens a path. A listing goes NotStarted, then Reading through FolderNames, then ReadAhead
 * once parked or once listed from the network.
 */
#include "folder_handle.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "copy_progress.h"
#include "errors.h"
#include "file_info.h"
#include "files.h"
#include "folder_names.h"
#include "host_copy.h"
#include "host_errors.h"
#include "host_path.h"
#include "platform/base/path_forms.h"
#include "pseudo_file_systems.h"
#include "threads.h"
#include "windows_path.h"

namespace {

// The folders a walk holds open at most; those further up are parked meanwhile.
constexpr int kHeldFolders = 32;

// Read access is what getdents64 needs to list; O_DIRECTORY makes opening anything but a folder
// fail with ENOTDIR.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// A folder its user may enter but not list can still be held, to act on named entries.
constexpr int kEnterOnlyFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Sets the last error and returns false, so a failing call can end with a single return
// Failed(code).
bool Failed(DWORD code)
{
    SetLastError(code);
    return false;
}

// fchmod refuses a folder held only to be entered; its /proc name reaches the same folder.
int ChangeMode(int fd, mode_t mode)
{
    if (::fchmod(fd, mode) == 0)
        return 0;
    // Only EBADF, which fchmod gives for an O_PATH descriptor, goes on to the /proc route; any
    // other error is returned as it is.
    if (errno != EBADF)
        return -1;
    // 32 bytes hold the 14 characters of "/proc/self/fd/", the digits of any int with its sign,
    // and the terminator.
    char procPath[32];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    return ::chmod(procPath, mode);
}

// Opens a folder so it can be listed, and falls back to an enter-only O_PATH descriptor only when
// read access is refused (EACCES); any other failure returns -1 with errno set.
int OpenEnterable(int at, const char* name)
{
    const int opened = ::openat(at, name, kFolderFlags);
    return opened >= 0 || errno != EACCES ? opened : ::openat(at, name, kEnterOnlyFlags);
}

// A missing folder, or something else at its name, is a path that is not there.
DWORD FolderOpenError(int error)
{
    // ELOOP is what O_NOFOLLOW in Attach gives when a link stands in a folder's place, so a
    // swapped link reads as a path that is not there.
    return error == ENOENT || error == ENOTDIR || error == ELOOP ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error);
}

// Network listings include "." and "..", which are dropped here; local listings drop them in
// FolderNames.
bool IsDotName(std::u16string_view name)
{
    return name == u"." || name == u"..";
}

} // namespace

FolderHandle::FolderHandle() = default;

FolderHandle::~FolderHandle()
{
    Close();
}

// Puts every field back to the state of a freshly built handle, so one object can be opened again
// for the next folder of a walk.
void FolderHandle::Close()
{
    // The folder this one's opening parked comes back before anything else goes.
    if (parkedByMe && parkedByMe->parked && parkedByMe->child)
        parkedByMe->ComeBackThrough(*parkedByMe->child);
    if (fd >= 0) {
        // Restores only the permission bits saved at open, and only when OpenUpForRemoval added
        // the owner's write bit and the folder was not removed.
        if (openedUp && !removed)
            ChangeMode(fd, mode & 07777);
        ::close(fd);
    }
    // The parent's child pointer is cleared only while it still points here.
    if (parent && parent->child == this)
        parent->child = nullptr;
    pathOrName.clear();
    network = false;
    fd = -1;
    closedReason = ERROR_INVALID_HANDLE;
    hostPath.clear();
    identity = {};
    mode = 0;
    listing = Listing::NotStarted;
    names.reset();
    namesAhead.clear();
    networkEntries.clear();
    nextAhead = 0;
    parent = child = parkedByMe = nullptr;
    depth = 0;
    parked = brief = made = mayOpenUp = openedUp = removed = false;
}

// Follows links, falls back to enter-only, and records identity and mode; on failure closedReason
// keeps the mapped errno so that Fd reports it on later calls.
bool FolderHandle::OpenHost(const std::string& host)
{
    fd = OpenEnterable(AT_FDCWD, host.c_str());
    struct stat item {};
    if (fd < 0 || ::fstat(fd, &item) != 0) {
        closedReason = FolderOpenError(errno);
        // fstat can fail after the open succeeded, so the descriptor is closed before it is
        // forgotten.
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        return Failed(closedReason);
    }
    identity = IdentityOf(item);
    mode = item.st_mode;
    return true;
}

// Returns the held descriptor, or tries once to get it back: a parked folder through the handle
// below it, a folder opened by path by opening that path again.
int FolderHandle::Fd()
{
    WaitAtPauseGate();
    if (fd >= 0)
        return fd;
    if (parked && child)
        ComeBackThrough(*child);
    else if (!hostPath.empty())
        OpenHost(hostPath);
    // Whichever way failed, closedReason becomes the last error; ComeBackThrough sets it to
    // ERROR_PATH_NOT_FOUND before it tries.
    if (fd < 0)
        SetLastError(closedReason);
    return fd;
}

bool FolderHandle::Open(std::u16string_view folderPath)
{
    // Close first, so a failed Open leaves no trace of the folder this handle held before.
    Close();
    if (folderPath == u"\\\\") { // the network itself, whose entries are servers
        pathOrName = folderPath;
        network = true;
        return true;
    }
    ResolvedPath resolved;
    // closedReason takes the resolver's error, so later calls report the same reason.
    if (!ResolvePath(folderPath, resolved)) {
        closedReason = GetLastError();
        return false;
    }
    // The trailing backslash lets Path() + name form an entry's path directly.
    pathOrName = WithTrailingBackslash(resolved.windows.text);
    network = resolved.unc();
    // A network handle holds no descriptor; every later call goes by path.
    if (network)
        return true;
    // hostPath is kept so that Fd can try again while the folder cannot be opened.
    hostPath = resolved.host;
    return OpenHost(hostPath);
}

bool FolderHandle::OpenFolderOf(std::u16string_view itemPath, FolderEntry& item)
{
    WindowsPath resolved;
    if (!ResolveWindowsPath(itemPath, resolved))
        return false;
    std::u16string text = resolved.text;
    const bool root = resolved.IsRoot();
    if (root) {
        if (!resolved.unc)
            return Failed(ERROR_FILE_NOT_FOUND); // a drive root is no folder's entry
        // Dropping the last character, the trailing backslash, makes the share or server the last
        // component, so the part before it is the folder to open and the share or server is the
        // item.
        text.pop_back();
    }
    const std::size_t cut = text.find_last_of(u'\\') + 1;
    const std::u16string_view folder = std::u16string_view(text).substr(0, cut);
    // Items of one folder, one after the other, share its handle.
    const bool alreadyOpen = !parent && !parked && pathOrName == folder && (network || fd >= 0);
    if (!alreadyOpen && !Open(folder))
        return false;
    if (!root)
        return Find(std::u16string_view(text).substr(cut), item);
    // A server or share root is answered as a folder entry with no identity or size, without
    // asking the network.
    item = FolderEntry{text.substr(cut), FILE_ATTRIBUTE_DIRECTORY, {}, 0};
    return true;
}

std::u16string FolderHandle::Path() const
{
    return parent ? parent->Path() + pathOrName + u'\\' : pathOrName;
}

// Links `made` under this handle, one level deeper and on the same side of the network line; its
// descriptor is left for the caller to set.
void FolderHandle::Adopt(std::u16string_view name, FolderHandle& made)
{
    made.pathOrName = name;
    made.network = network;
    made.parent = this;
    made.depth = depth + 1;
    child = &made;
}

bool FolderHandle::Attach(int folderFd, std::u16string_view name, FolderHandle& made, const FileIdentity* expected)
{
    // Without the enter-only fallback a child must be listable, and O_NOFOLLOW refuses a link in
    // the child's place.
    const int opened = ::openat(folderFd, EncodeHostName(name).c_str(), kFolderFlags | O_NOFOLLOW);
    struct stat item {};
    if (opened < 0 || ::fstat(opened, &item) != 0) {
        const int error = errno;
        if (opened >= 0)
            ::close(opened);
        return Failed(FolderOpenError(error));
    }
    // The listed device and inode must still match, or a folder put at the name since the listing
    // would be entered.
    if (expected && !(IdentityOf(item) == *expected)) {
        ::close(opened);
        return Failed(ERROR_PATH_NOT_FOUND); // no longer the folder that was listed
    }
    Adopt(name, made);
    made.fd = opened;
    made.identity = IdentityOf(item);
    made.mode = item.st_mode;
    // Walks kHeldFolders steps up: for a child at depth 40 this reaches the handle at depth 8,
    // which is parked, so at most 32 handles of the chain hold a descriptor.
    FolderHandle* farAbove = &made;
    for (int i = 0; i < kHeldFolders && farAbove; ++i)
        farAbove = farAbove->parent;
    if (farAbove && farAbove->fd >= 0) {
        farAbove->Park();
        // Recording it lets this child's Close bring the ancestor back before the walk climbs to
        // it.
        made.parkedByMe = farAbove;
    }
    return true;
}

bool FolderHandle::OpenChild(const FolderEntry& entry, FolderHandle& opened)
{
    opened.Close();
    if (network) {
        Adopt(entry.name, opened);
        // A network child is listed at once, so a folder that cannot be read fails here and not at
        // its first Next.
        return opened.ListNetwork();
    }
    // Fd may first bring back this folder if it was parked.
    const int folder = Fd();
    return folder >= 0 && Attach(folder, entry.name, opened, &entry.identity);
}

bool FolderHandle::Describe(const char* hostName, FolderEntry& entry)
{
    struct statx item {};
    bool linkToFolder = false;
    // StatItem looks at the name relative to the held descriptor; its errno is mapped with the
    // entry's location.
    if (const int error = StatItem(fd, hostName, item, linkToFolder); error != 0)
        return Failed(ErrorFromErrnoForPath(error, HostLocation(fd, hostName)));
    entry.name = DecodeHostName(hostName);
    entry.attributes = AttributesOf(item, linkToFolder, hostName);
    // The volume number is rebuilt from statx's major and minor parts, so it can be compared with
    // st_dev-based identities.
    entry.identity = {static_cast<ULONGLONG>(makedev(item.stx_dev_major, item.stx_dev_minor)), item.stx_ino};
    // Only regular files report a size; folders, links and other items report 0.
    entry.size = S_ISREG(item.stx_mode) ? item.stx_size : 0;
    entry.brief = false;
    return true;
}

bool FolderHandle::DescribeFromListing(const char* hostName, FolderEntry& entry)
{
    const unsigned char type = names->Type();
    // A folder's identity is checked when the walk enters it, and an untyped entry has
    // nothing to go by: both are left to a look in full.
    if (type == DT_DIR || type == DT_UNKNOWN)
        return false;
    struct statx item {};
    item.stx_mode = DTTOIF(type) | S_IWUSR; // the listing holds no permissions
    entry.name = DecodeHostName(hostName);
    entry.attributes = AttributesOf(item, false, hostName);
    // The identity has no volume, only the listing's inode.
    entry.identity = {0, names->Inode()};
    entry.size = 0;
    entry.brief = true;
    return true;
}

bool FolderHandle::Next(FolderEntry& entry)
{
    // The network listing is fetched on the first call and then served from networkEntries.
    if (network) {
        if (listing == Listing::NotStarted && !ListNetwork())
            return false;
        if (nextAhead == networkEntries.size())
            return Failed(ERROR_NO_MORE_FILES);
        entry = networkEntries[nextAhead++];
        return true;
    }
    for (;;) {
        // Asked each time round, since a parked folder may need to come back between two entries.
        const int folder = Fd();
        if (folder < 0)
            return false;
        const char* name = nullptr;
        // After Park the remaining names come from namesAhead, in the order the listing gave them.
        if (listing == Listing::ReadAhead) {
            if (nextAhead == namesAhead.size())
                return Failed(ERROR_NO_MORE_FILES);
            name = namesAhead[nextAhead++].c_str();
        } else {
            // The reader is created on the first call, on the descriptor Fd has just given.
            if (!names) {
                names = std::make_unique<FolderNames>(folder);
                listing = Listing::Reading;
            }
            // FolderNames has set the last error: ERROR_NO_MORE_FILES at the end, or the read's
            // error.
            if (!(name = names->Next()))
                return false;
            // In brief mode a typed non-folder entry is built from the listing alone and skips the
            // stat.
            if (brief && DescribeFromListing(name, entry))
                return true;
        }
        if (Describe(name, entry))
            return true; // else it vanished since the folder was read
    }
}

bool FolderHandle::ListNetwork()
{
    WIN32_FIND_DATAW found;
    // Path() ends in a backslash, so the pattern names every entry of this network folder.
    const HANDLE find = FindFirstFileW((Path() + u"*.*").c_str(), &found);
    // FindFirstFileW has set the last error.
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        if (!IsDotName(found.cFileName))
            networkEntries.push_back({found.cFileName,
                                      found.dwFileAttributes,
                                      {},
                                      (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow});
    } while (FindNextFileW(find, &found));
    FindClose(find);
    // From now on Next serves networkEntries from nextAhead, which starts at 0.
    listing = Listing::ReadAhead;
    return true;
}

bool FolderHandle::Find(std::u16string_view name, FolderEntry& entry)
{
    // Empty names, dot names and names holding a character no Windows name may hold are refused
    // before any look.
    if (name.empty() || IsDotName(name) || std::any_of(name.begin(), name.end(), IsForbiddenInName))
        return Failed(ERROR_INVALID_NAME);
    if (network) {
        // Below the network and a server are servers and shares: folders, asked of nobody.
        const std::u16string folderPath = Path();
        if (folderPath.find(u'\\', 2) + 1 >= folderPath.size()) {
            entry = FolderEntry{std::u16string(name), FILE_ATTRIBUTE_DIRECTORY, {}, 0};
            return true;
        }
        const DWORD attributes = GetFileAttributesW(PathOf(name).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        entry = FolderEntry{std::u16string(name), attributes, {}, 0};
        return true;
    }
    // The name is turned into its host form, then looked at relative to the held folder.
    return Fd() >= 0 && Describe(EncodeHostName(name).c_str(), entry);
}

bool FolderHandle::CreateChildFolder(std::u16string_view name, FolderHandle& created)
{
    created.Close();
    if (network) {
        // The created handle is linked under this one whether or not the create succeeds; made
        // stays false on a network.
        Adopt(name, created);
        return CreateDirectoryW(PathOf(name).c_str(), nullptr) != FALSE;
    }
    const int folder = Fd();
    if (folder < 0)
        return false;
    // The mode 0777 is narrowed by the process umask.
    if (::mkdirat(folder, EncodeHostName(name).c_str(), 0777) != 0)
        return Failed(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    // With nullptr no identity is checked, since the new folder was never listed, but a link at
    // the name is still refused by O_NOFOLLOW.
    created.made = Attach(folder, name, created, nullptr);
    return created.made;
}

// Always returns true; it acts at most once per handle, only when allowed and when the owner lacks
// write permission.
bool FolderHandle::OpenUpForRemoval()
{
    if (!mayOpenUp || openedUp || (mode & S_IWUSR))
        return true;
    // Should it fail, the removal fails too and says why.
    openedUp = ChangeMode(fd, (mode | S_IWUSR) & 07777) == 0;
    return true;
}

// flags is 0 for a file and AT_REMOVEDIR for a folder; OpenUpForRemoval runs first so a read-only
// folder can give up its entry.
bool FolderHandle::RemoveEntry(const FolderEntry& entry, int flags)
{
    const int folder = Fd();
    if (folder < 0)
        return false;
    OpenUpForRemoval();
    const std::string host = EncodeHostName(entry.name);
    if (::unlinkat(folder, host.c_str(), flags) == 0)
        return true;
    const int error = errno;
    // Both EEXIST and ENOTEMPTY mean a folder that still has entries, and map to the one Windows
    // error.
    if (flags == AT_REMOVEDIR && (error == EEXIST || error == ENOTEMPTY))
        return Failed(ERROR_DIR_NOT_EMPTY);
    // Removing a non-folder as a folder gives ERROR_DIRECTORY, as RemoveDirectoryW does.
    if (flags == AT_REMOVEDIR && error == ENOTDIR)
        return Failed(ERROR_DIRECTORY);
    return Failed(ErrorFromErrnoForPath(error, HostLocation(folder, host)));
}

// On a network the read-only attribute stands in the way of a removal, as on Windows: it
// is cleared first, and put back when the removal fails.
bool FolderHandle::RemoveByPath(const FolderEntry& entry, BOOL (*remove)(LPCWSTR))
{
    const std::u16string itemPath = PathOf(entry.name);
    const bool readOnly = (entry.attributes & FILE_ATTRIBUTE_READONLY) != 0;
    // A read-only entry is made writable first; if that fails the remove is never tried.
    if ((!readOnly || SetFileAttributesW(itemPath.c_str(), 0)) && remove(itemPath.c_str()))
        return true;
    // Taken before the attribute is put back, since SetFileAttributesW would replace the last
    // error.
    const DWORD error = GetLastError();
    if (readOnly)
        SetFileAttributesW(itemPath.c_str(), FILE_ATTRIBUTE_READONLY);
    return Failed(error);
}

bool FolderHandle::DeleteChildFile(const FolderEntry& entry)
{
    return network ? RemoveByPath(entry, DeleteFileW) : RemoveEntry(entry, 0);
}

bool FolderHandle::RemoveChildFolder(const FolderEntry& entry, FolderHandle& removedChild)
{
    if (network)
        return RemoveByPath(entry, RemoveDirectoryW);
    if (!RemoveEntry(entry, AT_REMOVEDIR))
        return false;
    // The child's Close then leaves the mode of a folder that no longer exists alone.
    removedChild.removed = true;
    return true;
}

bool FolderHandle::CopyChildFile(const FolderEntry& entry, FolderHandle& target, LPPROGRESS_ROUTINE progressRoutine,
                                 void* data, DWORD copyFlags)
{
    // Either side on a network makes the whole copy go by path.
    if (network || target.network)
        return CopyFileExW(PathOf(entry.name).c_str(), target.PathOf(entry.name).c_str(), progressRoutine, data,
                           nullptr, copyFlags) != FALSE;
    const int from = Fd();
    // The target's descriptor is asked for only when the source's was had; either failure leaves
    // Fd's last error.
    const int to = from >= 0 ? target.Fd() : -1;
    if (to < 0)
        return false;
    CopyProgress progress(progressRoutine, data, nullptr);
    HostCopyOptions options;
    // The copy replaces an existing file unless COPY_FILE_FAIL_IF_EXISTS is given.
    options.replace = (copyFlags & COPY_FILE_FAIL_IF_EXISTS) == 0;
    const std::string host = EncodeHostName(entry.name);
    const HostLocation source(from, host);
    const HostLocation copy(to, host);
    // A file as listed is opened at once; links and other items get a fresh look.
    if (!(entry.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_SYSTEM)))
        return CopyListedHostFile(source, static_cast<ino_t>(entry.identity.index), copy, options, progress) != FALSE;
    return CopyHostItem(source, copy, options, progress) != FALSE;
}

bool FolderHandle::MoveChildFile(const FolderEntry& entry, FolderHandle& target, LPPROGRESS_ROUTINE progressRoutine,
                                 void* data, DWORD moveFlags, std::u16string_view targetName)
{
    // An empty targetName keeps the entry's own name.
    const std::u16string_view name = targetName.empty() ? std::u16string_view(entry.name) : targetName;
    if (network || target.network)
        return MoveFileWithProgressW(PathOf(entry.name).c_str(), target.PathOf(name).c_str(), progressRoutine, data,
                                     moveFlags) != FALSE;
    const int from = Fd();
    const int to = from >= 0 ? target.Fd() : -1;
    if (to < 0)
        return false;
    // A move takes the entry out of this folder, so a read-only folder is opened up first.
    OpenUpForRemoval();
    CopyProgress progress(progressRoutine, data, nullptr);
    return MoveHostItem(HostLocation(from, EncodeHostName(entry.name)), HostLocation(to, EncodeHostName(name)),
                        moveFlags, progress) != FALSE;
}

bool FolderHandle::OnPseudoFileSystem()
{
    // Fd may bring a parked folder back before it can be asked.
    return !network && Fd() >= 0 && IsOnPseudoFileSystem(fd);
}

bool FolderHandle::IsOrIsBelow(const FileIdentity& folder)
{
    if (network || Fd() < 0)
        return false;
    struct stat here {};
    if (::fstat(fd, &here) != 0)
        return false;
    // The handle's own descriptor is never closed here; each descriptor opened while climbing is
    // closed once the next one above is had.
    int current = fd;
    bool found = false;
    for (;;) {
        if (IdentityOf(here) == folder) {
            found = true;
            break;
        }
        // O_PATH is enough to climb and to fstat, and works on folders that cannot be listed.
        const int up = ::openat(current, "..", kEnterOnlyFlags);
        struct stat above {};
        const bool climbed = up >= 0 && ::fstat(up, &above) == 0;
        if (current != fd)
            ::close(current);
        current = up;
        // The root is its own parent.
        if (!climbed || IdentityOf(above) == IdentityOf(here))
            break;
        here = above;
    }
    if (current >= 0 && current != fd)
        ::close(current);
    return found;
}

void FolderHandle::Park()
{
    // The rest of an unfinished listing is read now, so that Next continues with the same names
    // once the folder is back.
    if (listing == Listing::Reading) {
        while (const char* name = names->Next())
            namesAhead.emplace_back(name);
        names.reset();
        listing = Listing::ReadAhead;
    }
    ::close(fd);
    fd = -1;
    parked = true;
    hostPath.clear(); // from now on only ".." brings this very folder back
}

void FolderHandle::ComeBackThrough(FolderHandle& below)
{
    // parked is cleared first: whatever happens next, Fd will not try this route again.
    parked = false;
    closedReason = ERROR_PATH_NOT_FOUND; // should it not come back
    // The handle below may itself be parked and come back first, through its own child.
    const int belowFd = below.Fd();
    if (belowFd < 0)
        return;
    const int up = OpenEnterable(belowFd, "..");
    struct stat item {};
    // Only the folder that was held before, by device and inode, is taken back; otherwise fd stays
    // -1 and later calls fail with ERROR_PATH_NOT_FOUND.
    if (up >= 0 && ::fstat(up, &item) == 0 && IdentityOf(item) == identity) {
        fd = up;
        return;
    }
    if (up >= 0)
        ::close(up);
}
