// A folder held open while a walk works inside it: what recursive copy, move and delete
// stand on.
//
// A walk that names every item by its full path can be sent elsewhere: between its look at
// an entry and its act on it, someone may exchange a folder for a link to another one, and
// the walk then deletes or copies what the link points to. A FolderHandle holds its folder
// open and acts on the entries relative to it: a child folder is opened without following
// a link (O_NOFOLLOW) and only while it is still the folder the listing saw (device and
// inode); entries are created, renamed and removed with the *at calls, never by path. A
// swap can therefore make one entry fail, never redirect the walk, and no call depends on
// the length of the full path.
//
// Network folders (\\server\share\...) cannot be held open: their handles keep the path
// and make the same calls by path, through the network seam.
//
// However deep a walk goes, it holds only a few dozen folders open: further up, a folder's
// handle is closed (with what is left of its listing read ahead) and opened again through
// ".." of the folder below it, checked against its device and inode, as the walk climbs
// back. A folder that is no longer above its child then fails every later call.
//
// The calls mean what the Windows calls they stand for mean, set the last error the same
// way, and wait at the thread's pause gate. Paths are kept for messages only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "file_identity.h"
#include "platform/base/win_types.h"

class FolderNames;

// One entry of a folder, as its listing (or Find) saw it. Links are not followed: a link
// has FILE_ATTRIBUTE_REPARSE_POINT (and FILE_ATTRIBUTE_DIRECTORY when it points to a
// folder) and the identity of the link itself.
struct FolderEntry {
    std::u16string name;
    DWORD attributes = 0;
    FileIdentity identity; // zero for network entries
    ULONGLONG size = 0;    // of a file; 0 for folders, links and other items, as Find reports it
    // Listed briefly (FolderHandle::ListBriefly): the attributes tell only a file, a link
    // (without whether it points to a folder) or another item, plus hidden; the identity
    // has the listing's inode and no volume, and the size is 0. Folders are never brief.
    bool brief = false;
};

class FolderHandle {
public:
    FolderHandle();
    // Closes the folder, first making it read-only again if this handle opened it up and
    // the folder is still there.
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // The folder at `path`, Windows form, links on the way followed: the path is the one
    // the user chose. When it cannot be opened, every later call tries again and fails
    // with the reason, so that the first call that needs it reports it.
    bool Open(std::u16string_view path);
    // Opens the folder that holds the item at `path`, unless this handle holds it already,
    // and reads the item's entry in it (ERROR_FILE_NOT_FOUND for a drive root). A server or
    // the root of a share is a folder entry of the network above it, answered without
    // asking the network.
    bool OpenFolderOf(std::u16string_view path, FolderEntry& item);
    // Opens the child folder `entry` as `child` (closing what `child` held): never through
    // a link, and only while the entry is still the folder that was listed
    // (ERROR_PATH_NOT_FOUND otherwise). A network folder is listed at once, so that a
    // folder that cannot be read fails here. `child` must close before this handle does,
    // as the handles of a walk do, deepest first.
    bool OpenChild(const FolderEntry& entry, FolderHandle& child);

    // The next entry, in the file system's order, "." and ".." left out; false at the end
    // (ERROR_NO_MORE_FILES) or when the folder cannot be read. Entries that vanish while
    // the folder is read are passed over.
    bool Next(FolderEntry& entry);
    // Next lists the items that are not folders from the folder's listing alone, without a
    // look at each (see FolderEntry::brief): a walk that acts on every entry in any case
    // learns what it needs from that act, and saves a call per file. An entry listed so can
    // be gone by the time it is acted on. Folders and entries the listing cannot type are
    // looked at in full as before. Local folders only; network entries are always complete.
    void ListBriefly() { brief = true; }
    // The entry called `name`, links not followed (ERROR_FILE_NOT_FOUND when there is
    // none, ERROR_INVALID_NAME for a name no Windows path can hold).
    bool Find(std::u16string_view name, FolderEntry& entry);

    // The folder is being emptied to be removed. Entries can only leave a read-only folder
    // once its owner may write it again, so the handle opens it up right before the first
    // entry leaves, and makes it read-only again when it closes unless it was removed.
    void AllowOpeningUp() { mayOpenUp = true; }

    // CreateDirectoryW of `name`, then the new folder opened as `created`.
    bool CreateChildFolder(std::u16string_view name, FolderHandle& created);
    // DeleteFileW of a file, link or other non-folder entry, read-only or not. A read-only
    // file keeps its attribute when the delete fails.
    bool DeleteChildFile(const FolderEntry& entry);
    // RemoveDirectoryW of the empty child folder `entry`, whose handle `child` is still open.
    bool RemoveChildFolder(const FolderEntry& entry, FolderHandle& child);
    // CopyFileExW and MoveFileWithProgressW of the entry to the same name in `target`
    // (or, for a move, to `targetName` when one is given), with the same progress routine,
    // flags and promises. A move across devices deletes the source only if it is
    // unchanged since the copy began (ERROR_SHARING_VIOLATION otherwise, both kept).
    bool CopyChildFile(const FolderEntry& entry, FolderHandle& target, LPPROGRESS_ROUTINE progress, void* data,
                       DWORD copyFlags);
    bool MoveChildFile(const FolderEntry& entry, FolderHandle& target, LPPROGRESS_ROUTINE progress, void* data,
                       DWORD moveFlags, std::u16string_view targetName = {});

    // True when this folder is the folder `folder` or lies anywhere below it, its
    // ancestors walked up through ".." and compared by device and inode, so that neither a
    // link nor a bind mount on the way hides it. Local folders only (false on a network).
    bool IsOrIsBelow(const FileIdentity& folder);

    // True for a local folder that this handle's own CreateChildFolder made: whatever is in
    // it, someone else put there since.
    bool IsNew() const { return made; }
    bool IsNetwork() const { return network; }
    // The open folder's own identity (zero on a network).
    const FileIdentity& Identity() const { return identity; }
    // Whether the folder shows the kernel's state (pseudo_file_systems.h); false on a
    // network or when it cannot be told.
    bool OnPseudoFileSystem();
    // The folder's path in Windows form, with a trailing backslash, and an entry's path:
    // built when asked, for a message, since a handle keeps only its own name.
    std::u16string Path() const;
    std::u16string PathOf(std::u16string_view name) const { return Path() + std::u16string(name); }

private:
    enum class Listing { NotStarted, Reading, ReadAhead };

    void Close();
    // The open folder; -1 with the last error set when it cannot be had.
    int Fd();
    bool OpenHost(const std::string& hostPath);
    void Adopt(std::u16string_view name, FolderHandle& made);
    bool Attach(int folderFd, std::u16string_view name, FolderHandle& made, const FileIdentity* expected);
    bool Describe(const char* hostName, FolderEntry& entry);
    // A brief entry from what the listing says of the name; false when that is not enough.
    bool DescribeFromListing(const char* hostName, FolderEntry& entry);
    bool ListNetwork();
    bool OpenUpForRemoval();
    bool RemoveEntry(const FolderEntry& entry, int flags);
    bool RemoveByPath(const FolderEntry& entry, BOOL (*remove)(LPCWSTR));
    void Park();
    void ComeBackThrough(FolderHandle& below);

    std::u16string pathOrName; // the path of a folder opened by path, else the folder's name
    bool network = false;
    int fd = -1;
    DWORD closedReason = ERROR_INVALID_HANDLE;
    std::string hostPath; // a handle opened by path tries it again until it opens
    FileIdentity identity;
    mode_t mode = 0;

    Listing listing = Listing::NotStarted;
    std::unique_ptr<FolderNames> names;
    std::vector<std::string> namesAhead;
    std::vector<FolderEntry> networkEntries;
    std::size_t nextAhead = 0;

    // The walk's chain of handles: a folder is parked (closed) while the walk is far below.
    FolderHandle* parent = nullptr;
    FolderHandle* child = nullptr;
    FolderHandle* parkedByMe = nullptr;
    int depth = 0;
    bool parked = false;

    bool brief = false;
    bool made = false;
    bool mayOpenUp = false;
    bool openedUp = false;
    bool removed = false;
};
