#include "trash.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "drive_table.h"
#include "errors.h"
#include "file_time.h"
#include "host_path.h"
#include "mount_info.h"
#include "trash_info.h"
#include "windows_path.h"

namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";
// A .trashinfo is a few lines; anything longer is not one of ours to trust.
constexpr std::size_t kMaxInfoBytes = 64 * 1024;
// Names tried in one Trash before giving up: enough for any real pile of equal names,
// and a bound for a Trash that someone fills on purpose.
constexpr int kMaxNameTries = 10000;

std::string Join(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string_view NameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string HomeTrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return Join(data, "Trash");
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return {};
    return Join(home, ".local/share/Trash");
}

// The device of `path`, or of its nearest folder that exists.
bool DeviceOf(std::string path, dev_t& device)
{
    for (;;) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            device = info.st_dev;
            return true;
        }
        if (path == "/" || path == ".")
            return false;
        path = ParentOf(path);
    }
}

// Whether the folder `path`, or the nearest folder above it that exists, lets the user
// make folders in it: what a missing folder needs to be made.
bool CanMakeIn(std::string path)
{
    struct stat info {};
    while (path != "/" && path != "." && ::stat(path.c_str(), &info) != 0)
        path = ParentOf(path);
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Only a real folder (never a link) of the user's own is a Trash to put things in: any
// other could be a trap laid by another user of a shared file system.
bool IsOwnFolder(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// Each folder of `chain`, outermost first, is the user's own; a missing one is made
// (mode 0700) when `make` is set, or else must be makeable, which then holds for the
// rest of the chain too.
bool HaveOwnFolders(const std::vector<std::string>& chain, bool make)
{
    for (const std::string& folder : chain) {
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
                return false;
            continue;
        }
        if (errno != ENOENT)
            return false;
        if (!make)
            return CanMakeIn(ParentOf(folder));
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (!IsOwnFolder(folder))
            return false;
    }
    return true;
}

// The parents of the home Trash ($XDG_DATA_HOME and above) are ordinary folders of the
// user's, made as needed.
bool HaveParents(const std::string& folder, bool make)
{
    const std::string parent = ParentOf(folder);
    struct stat info {};
    if (::stat(parent.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (!make)
        return CanMakeIn(parent);
    return HaveParents(parent, true) && (::mkdir(parent.c_str(), 0700) == 0 || errno == EEXIST);
}

struct TrashPlace {
    std::string folder; // holds "files" and "info"
    std::string topdir; // the top folder of its file system; empty for the home Trash
};

// The top folder's Trash: the shared .Trash when it is a real folder with the sticky bit
// (so users cannot remove each other's folders in it), else .Trash-$uid of the user's own.
bool FindTopTrash(const std::string& topdir, bool make, std::string& folder)
{
    const std::string uid = std::to_string(::getuid());
    const std::string shared = Join(topdir, ".Trash");
    struct stat info {};
    if (::lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        folder = Join(shared, uid);
        if (HaveOwnFolders({folder, Join(folder, "files"), Join(folder, "info")}, make))
            return true;
    }
    folder = Join(topdir, ".Trash-" + uid);
    return HaveOwnFolders({folder, Join(folder, "files"), Join(folder, "info")}, make);
}

// The Trash for an item on `device` whose folder is `realFolder`.
bool FindTrash(dev_t device, const std::string& realFolder, bool make, TrashPlace& place)
{
    const std::string home = HomeTrashFolder();
    dev_t homeDevice = 0;
    if (!home.empty() && DeviceOf(home, homeDevice) && homeDevice == device) {
        place = {home, {}};
        return HaveParents(home, make) && HaveOwnFolders({home, Join(home, "files"), Join(home, "info")}, make);
    }
    const std::vector<Mount> mounts = ReadMountInfo();
    const Mount* mount = MountHolding(mounts, realFolder);
    struct stat top {};
    if (!mount || ::stat(mount->mountPoint.c_str(), &top) != 0 || top.st_dev != device)
        return false;
    place.topdir = mount->mountPoint;
    return FindTopTrash(place.topdir, make, place.folder);
}

// The local item at `path`, with its device and the real path of its folder.
bool LookUpItem(std::u16string_view path, std::string& realFolder, std::string& name, dev_t& device)
{
    ResolvedPath resolved;
    if (!ResolvePath(path, resolved))
        return false;
    if (resolved.unc() || resolved.windows.IsRoot()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    struct stat info {};
    if (::lstat(resolved.host.c_str(), &info) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    device = info.st_dev;
    realFolder = RealPath(ParentOf(resolved.host));
    name = std::string(NameOf(resolved.host));
    return true;
}

// The candidate names for `name` in a Trash: the name itself, then the name with .2, .3
// and so on before its extension; `room` bytes at most, so that the .trashinfo name fits.
std::string Candidate(const std::string& name, int attempt, std::size_t room)
{
    std::size_t dot = name.find_last_of('.');
    if (dot == 0 || dot == std::string::npos)
        dot = name.size();
    std::string stem = name.substr(0, dot);
    const std::string extension = name.substr(dot);
    const std::string number = attempt == 1 ? std::string() : "." + std::to_string(attempt);
    const std::size_t tail = number.size() + extension.size();
    if (stem.size() + tail > room)
        stem.resize(room > tail ? room - tail : 1);
    return stem + number + extension;
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The .trashinfo beside `itemName` in the Trash folder `folder`, parsed, with Path made
// absolute against the top folder; false for a file that is not a trustworthy one.
bool ReadInfo(const std::string& folder, const std::string& topdir, const std::string& itemName, std::string& original,
              std::time_t& deleted)
{
    const std::string infoPath = Join(Join(folder, "info"), itemName + std::string(kInfoSuffix));
    const int fd = ::open(infoPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kMaxInfoBytes) {
        text.resize(static_cast<std::size_t>(info.st_size));
        const ssize_t got = ::read(fd, text.data(), text.size());
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    ::close(fd);
    TrashInfo parsed;
    if (!ParseTrashInfo(text, parsed))
        return false;
    // A path that climbs out with ".." could name anything: the item goes nowhere.
    for (std::string_view rest = parsed.path; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..")
            return false;
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    }
    if (parsed.path.front() == '/')
        original = parsed.path;
    else if (!topdir.empty())
        original = Join(topdir, parsed.path);
    else
        return false; // the home Trash holds absolute paths only
    deleted = parsed.deleted;
    return true;
}

TrashEntry MakeEntry(const std::u16string& filesFolder, const std::string& itemName, const std::string& original,
                     std::time_t deleted)
{
    TrashEntry entry;
    entry.item = filesFolder + DecodeHostName(itemName);
    if (!FromHostPath(original, entry.original))
        entry.original.clear();
    if (deleted != 0)
        entry.deleted = FileTimeFromUnix(deleted, 0);
    return entry;
}

// The Trash folder and top folder that hold the trashed item at host path `item`.
bool PlaceOfItem(const std::string& item, TrashPlace& place)
{
    const std::string files = ParentOf(item);
    if (NameOf(files) != "files")
        return false;
    place.folder = ParentOf(files);
    const std::string home = HomeTrashFolder();
    if (!home.empty() && RealPath(home) == RealPath(place.folder)) {
        place.topdir.clear();
        return true;
    }
    const std::string uid = std::to_string(::getuid());
    const std::string above = ParentOf(place.folder);
    if (NameOf(place.folder) == ".Trash-" + uid)
        place.topdir = above;
    else if (NameOf(place.folder) == uid && NameOf(above) == ".Trash")
        place.topdir = ParentOf(above);
    else
        return false;
    return IsOwnFolder(place.folder);
}

bool ItemHostPath(std::u16string_view item, std::string& host, TrashPlace& place)
{
    ResolvedPath resolved;
    if (!ResolvePath(item, resolved) || resolved.unc() || !PlaceOfItem(resolved.host, place)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    host = resolved.host;
    return true;
}

void ListPlace(const TrashPlace& place, std::vector<TrashEntry>& entries)
{
    std::u16string filesFolder;
    if (!FromHostPath(Join(place.folder, "files"), filesFolder))
        return;
    filesFolder += u'\\';
    DIR* info = ::opendir(Join(place.folder, "info").c_str());
    if (!info)
        return;
    while (const dirent* found = ::readdir(info)) {
        const std::string_view infoName = found->d_name;
        if (infoName.size() <= kInfoSuffix.size() || !infoName.ends_with(kInfoSuffix))
            continue;
        const std::string itemName(infoName.substr(0, infoName.size() - kInfoSuffix.size()));
        struct stat item {};
        std::string original;
        std::time_t deleted = 0;
        if (::lstat(Join(Join(place.folder, "files"), itemName).c_str(), &item) == 0 &&
            ReadInfo(place.folder, place.topdir, itemName, original, deleted))
            entries.push_back(MakeEntry(filesFolder, itemName, original, deleted));
    }
    ::closedir(info);
}

} // namespace

bool CanMoveToTrash(std::u16string_view path)
{
    std::string realFolder;
    std::string name;
    dev_t device = 0;
    TrashPlace place;
    if (!LookUpItem(path, realFolder, name, device) || !FindTrash(device, realFolder, false, place))
        return false;
    std::u16string filesFolder;
    return FromHostPath(Join(place.folder, "files"), filesFolder);
}

bool ReserveTrashSlot(std::u16string_view path, TrashSlot& slot)
{
    std::string realFolder;
    std::string name;
    dev_t device = 0;
    if (!LookUpItem(path, realFolder, name, device))
        return false;
    TrashPlace place;
    if (!FindTrash(device, realFolder, true, place) || !FromHostPath(Join(place.folder, "files"), slot.filesFolder)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    slot.filesFolder += u'\\';

    std::string original = Join(realFolder, name);
    if (!place.topdir.empty() && IsUnderFolder(original, place.topdir))
        original = original.substr(place.topdir == "/" ? 1 : place.topdir.size() + 1);
    const std::string text = TrashInfoText(original, std::time(nullptr));

    const std::string infoFolder = Join(place.folder, "info");
    const std::string filesFolder = Join(place.folder, "files");
    const std::size_t room = NAME_MAX - kInfoSuffix.size();
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        const std::string candidate = Candidate(name, attempt, room);
        const std::string infoPath = Join(infoFolder, candidate + std::string(kInfoSuffix));
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        struct stat taken {};
        if (::lstat(Join(filesFolder, candidate).c_str(), &taken) == 0) {
            ::close(fd);
            ::unlink(infoPath.c_str());
            continue; // an item without its .trashinfo keeps its name
        }
        const bool written = WriteAll(fd, text);
        const int error = errno;
        if (::close(fd) != 0 || !written) {
            ::unlink(infoPath.c_str());
            SetLastError(ErrorFromErrno(written ? errno : error));
            return false;
        }
        slot.name = DecodeHostName(candidate);
        slot.infoPath = infoPath;
        return true;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return false;
}

void ReleaseTrashSlot(const TrashSlot& slot)
{
    if (!slot.infoPath.empty())
        ::unlink(slot.infoPath.c_str());
}

std::u16string HomeTrashInfoFolder()
{
    const std::string home = HomeTrashFolder();
    std::u16string folder;
    if (home.empty() || !IsOwnFolder(home) || !FromHostPath(Join(home, "info"), folder))
        return {};
    return folder;
}

std::vector<TrashEntry> ListTrash()
{
    std::vector<TrashPlace> places;
    const std::string home = HomeTrashFolder();
    if (!home.empty() && IsOwnFolder(home))
        places.push_back({home, {}});
    const std::vector<Mount> mounts = ReadMountInfo();
    for (const Drive& drive : ListDrives()) {
        // A network file system may not answer at all; its Trash is the server's business.
        if (!drive.networkRoot.empty() || drive.type == DRIVE_REMOTE)
            continue;
        const Mount* mount = MountHolding(mounts, RealPath(drive.hostRoot));
        if (!mount)
            continue;
        TrashPlace place{{}, mount->mountPoint};
        if (!FindTopTrash(place.topdir, false, place.folder) || !IsOwnFolder(place.folder))
            continue;
        bool seen = false;
        for (const TrashPlace& other : places)
            seen = seen || RealPath(other.folder) == RealPath(place.folder);
        if (!seen)
            places.push_back(place);
    }
    std::vector<TrashEntry> entries;
    for (const TrashPlace& place : places)
        ListPlace(place, entries);
    return entries;
}

bool ReadTrashEntry(std::u16string_view item, TrashEntry& entry)
{
    std::string host;
    TrashPlace place;
    if (!ItemHostPath(item, host, place))
        return false;
    std::string original;
    std::time_t deleted = 0;
    const std::string itemName(NameOf(host));
    if (!ReadInfo(place.folder, place.topdir, itemName, original, deleted)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    std::u16string filesFolder(item.substr(0, item.find_last_of(u'\\') + 1));
    entry = MakeEntry(filesFolder, itemName, original, deleted);
    return true;
}

bool ForgetTrashEntry(std::u16string_view item)
{
    std::string host;
    TrashPlace place;
    if (!ItemHostPath(item, host, place))
        return false;
    const std::string infoPath = Join(Join(place.folder, "info"), std::string(NameOf(host)) + std::string(kInfoSuffix));
    if (::unlink(infoPath.c_str()) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    return true;
}
