/*
 * Scans one folder at a time: a local folder through getdents64 into a buffer the scan reuses for
 * each folder it opens, a network folder through FindFirstFileW and FindNextFileW. Listing holds
 * the state of the open folder. Next moves to the following entry and decodes its name into name.
 * Each entry's details are looked up only when IsFolder, Details or ReadContents asks, and then
 * kept until Next moves on. OpenEntry opens the current entry of another scan as this scan's
 * folder, so a walk descends with one scan per level. ReadContents then reads the current file,
 * checked to be the same item whose details were read.
 */
#include "folder_scan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "errors.h"
#include "file_info.h"
#include "files.h"
#include "host_name_codec.h"
#include "pseudo_file_systems.h"
#include "windows_path.h"

namespace {

// One batch of getdents64 records; the same buffer serves every folder of the scan.
constexpr std::size_t kEntryBufferSize = 32 * 1024;

bool IsDotName(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// st_dev is the same number that makedev rebuilds from statx in ReadDetails, so the two identities
// can be compared.
FileIdentity IdentityOf(const struct stat& item)
{
    return {static_cast<ULONGLONG>(item.st_dev), static_cast<ULONGLONG>(item.st_ino)};
}

} // namespace

struct FolderScan::Listing {
    // Closes whichever of the two handles this listing opened.
    ~Listing()
    {
        if (dirFd >= 0)
            ::close(dirFd);
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
    }

    // A local folder.
    int dirFd = -1;
    FileIdentity identity;
    // Computed once per folder, or taken from the parent on the same volume.
    bool pseudo = false;
    // The filled part of the scan's buffer and the offset of the next record in it.
    std::size_t used = 0;
    std::size_t position = 0;
    // Points into the scan's buffer, so it is valid only until the next getdents64.
    const char* hostName = nullptr;
    unsigned char type = DT_UNKNOWN;
    // Read once asked for.
    bool detailsRead = false;
    bool detailsFound = false;
    WIN32_FIND_DATAW details;
    // Of a local entry whose details were read: the item they describe.
    FileIdentity detailsIdentity;

    // A network folder, whose entries come with their details.
    HANDLE find = INVALID_HANDLE_VALUE;
    // FindFirstFileW has already filled details with the first entry, so Next hands that entry out
    // before it calls FindNextFileW.
    bool firstPending = false;
};

FolderScan::FolderScan() = default;
FolderScan::~FolderScan() = default;

// The listing is dropped first, so a failed open leaves none and Next returns false.
bool FolderScan::Open(std::u16string_view folderPath)
{
    listing.reset();
    folder.assign(folderPath);
    folder += u'\\';
    ResolvedPath resolved;
    if (!ResolvePath(folder, resolved))
        return false;
    if (resolved.unc())
        return OpenNetwork();
    return OpenLocal(::open(resolved.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), nullptr);
}

// The parent must stand on an entry, that is, its Next has just returned true.
bool FolderScan::OpenEntry(const FolderScan& parent)
{
    listing.reset();
    const Listing& above = *parent.listing;
    if (above.find != INVALID_HANDLE_VALUE) {
        folder.assign(parent.folder);
        folder += parent.name;
        folder += u'\\';
        return OpenNetwork();
    }
    // Links are followed: a walk that enters linked folders tells them apart by identity.
    return OpenLocal(::openat(above.dirFd, above.hostName, O_RDONLY | O_DIRECTORY | O_CLOEXEC), &above);
}

// Takes ownership of dirFd and closes it when fstat fails.
bool FolderScan::OpenLocal(int dirFd, const Listing* parent)
{
    struct stat status;
    if (dirFd < 0 || ::fstat(dirFd, &status) != 0) {
        const int error = errno;
        if (dirFd >= 0)
            ::close(dirFd);
        // A missing folder or a non-folder at its name is reported as a path not found.
        SetLastError(error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
        return false;
    }
    auto opened = std::make_unique<Listing>();
    opened->dirFd = dirFd;
    opened->identity = IdentityOf(status);
    // The kind of file system can only change where the device does.
    opened->pseudo =
        parent && parent->identity.volume == opened->identity.volume ? parent->pseudo : IsOnPseudoFileSystem(dirFd);
    // Allocated once and kept for every later folder of this scan.
    if (!entries)
        entries.reset(new char[kEntryBufferSize]);
    listing = std::move(opened);
    return true;
}

bool FolderScan::OpenNetwork()
{
    auto opened = std::make_unique<Listing>();
    const std::u16string pattern = folder + u"*.*";
    opened->find = FindFirstFileW(pattern.c_str(), &opened->details);
    // The listing stays empty and FindFirstFileW's error is the last error.
    if (opened->find == INVALID_HANDLE_VALUE)
        return false;
    opened->firstPending = true;
    // A network entry's details come with the listing, so ReadDetails never looks at it.
    opened->detailsRead = opened->detailsFound = true;
    listing = std::move(opened);
    return true;
}

bool FolderScan::Identity(FileIdentity& identity) const
{
    // A network folder has no identity.
    if (listing->find != INVALID_HANDLE_VALUE)
        return false;
    identity = listing->identity;
    return true;
}

bool FolderScan::OnPseudoFileSystem() const
{
    return listing->pseudo;
}

bool FolderScan::Next()
{
    if (!listing)
        return false;
    Listing& l = *listing;
    if (l.find != INVALID_HANDLE_VALUE) {
        for (;;) {
            // Every round after the first entry calls FindNextFileW; its failure, including the
            // end, ends the listing.
            if (!l.firstPending && !FindNextFileW(l.find, &l.details))
                return false;
            l.firstPending = false;
            const WCHAR* found = l.details.cFileName;
            if (found[0] == u'.' && (found[1] == 0 || (found[1] == u'.' && found[2] == 0)))
                continue;
            // Copies the name with its terminator.
            std::char_traits<char16_t>::copy(name, found, std::char_traits<char16_t>::length(found) + 1);
            return true;
        }
    }
    for (;;) {
        if (l.position == l.used) {
            const ssize_t got = ::getdents64(l.dirFd, entries.get(), kEntryBufferSize);
            // The end and a failed read alike end the listing.
            if (got <= 0)
                return false;
            l.used = static_cast<std::size_t>(got);
            l.position = 0;
        }
        const auto* entry = reinterpret_cast<const dirent64*>(entries.get() + l.position);
        l.position += entry->d_reclen;
        if (IsDotName(entry->d_name))
            continue;
        l.hostName = entry->d_name;
        l.type = entry->d_type;
        // Any details read belonged to the previous entry.
        l.detailsRead = false;
        // The host name is decoded into name, bounded by MAX_PATH.
        DecodeHostNameInto(l.hostName, name, MAX_PATH);
        return true;
    }
}

// Looks the entry up once, relative to the folder's descriptor, and keeps whether that worked; the
// identity is kept for ReadContents.
bool FolderScan::ReadDetails()
{
    Listing& l = *listing;
    if (l.detailsRead)
        return l.detailsFound;
    l.detailsRead = true;
    struct statx item {};
    bool linkToFolder = false;
    l.detailsFound = StatItem(l.dirFd, l.hostName, item, linkToFolder) == 0;
    if (l.detailsFound) {
        l.detailsIdentity = {static_cast<ULONGLONG>(makedev(item.stx_dev_major, item.stx_dev_minor)), item.stx_ino};
        FillFindData(item, linkToFolder, l.hostName, l.details);
        // The decoded name replaces whatever FillFindData put in cFileName.
        std::char_traits<char16_t>::copy(l.details.cFileName, name, std::char_traits<char16_t>::length(name) + 1);
    }
    return l.detailsFound;
}

bool FolderScan::IsFolder()
{
    // A local entry typed as a folder or as some other non-link type is decided from the listing
    // alone; links and untyped entries take a look at their details.
    if (listing->find == INVALID_HANDLE_VALUE && listing->type == DT_DIR)
        return true;
    if (listing->find == INVALID_HANDLE_VALUE && listing->type != DT_LNK && listing->type != DT_UNKNOWN)
        return false;
    return ReadDetails() && (listing->details.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FolderScan::Details(WIN32_FIND_DATAW& data)
{
    if (!ReadDetails())
        return false;
    data = listing->details;
    return true;
}

namespace {

// Reads from `readSome` until the end, a failure or `limit`; returns the bytes read.
// `expected` is the file's size as last seen: a read that comes back short once that
// much is in is taken for the end, which spares every small file a second read that
// would only say so.
template <class ReadSome>
std::size_t ReadAll(std::vector<unsigned char>& buffer, std::size_t limit, ULONGLONG expected, ReadSome readSome)
{
    // The buffer grows by 1 MiB blocks as needed and is never shrunk.
    constexpr std::size_t kBlock = 1u << 20;
    std::size_t size = 0;
    while (size < limit) {
        if (buffer.size() < size + kBlock)
            buffer.resize(size + kBlock);
        // For a 100-byte file and a 10 MiB limit, room is 1 MiB; the read returns 100, which is
        // short of room with size at the expected 100, so the loop stops after one read.
        const std::size_t room = std::min(buffer.size() - size, limit - size);
        const long got = readSome(buffer.data() + size, room);
        // 0 is the end and a negative value a failure; either way what was read so far is
        // returned.
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < room && size >= expected)
            break;
    }
    return size;
}

} // namespace

bool FolderScan::ReadContents(std::vector<unsigned char>& buffer, std::size_t limit, std::size_t& size)
{
    size = 0;
    // Local files need the identity kept by ReadDetails; network details are already there from
    // the listing.
    if (!ReadDetails())
        return false;
    Listing& l = *listing;
    if (l.find != INVALID_HANDLE_VALUE) {
        const std::u16string path = folder + name;
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        // The listed size serves as the expected size.
        const ULONGLONG expected = (static_cast<ULONGLONG>(l.details.nFileSizeHigh) << 32) | l.details.nFileSizeLow;
        size = ReadAll(buffer, limit, expected, [file](unsigned char* into, std::size_t room) -> long {
            DWORD read = 0;
            return ReadFile(file, into, static_cast<DWORD>(room), &read, nullptr) ? static_cast<long>(read) : -1;
        });
        CloseHandle(file);
        // True once the file was opened; size tells how much the reads gave.
        return true;
    }
    // Non-blocking and never through a link, so that nothing put in the entry's place
    // since its details were read can hold the open; then only that same regular file
    // is read, so the size the caller judged it by is the size of what is read.
    const int fd = ::openat(l.dirFd, l.hostName, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status;
    // Only a regular file that is still the item whose details were read is read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !(IdentityOf(status) == l.detailsIdentity)) {
        ::close(fd);
        return false;
    }
    // Here the expected size comes from the opened file itself.
    size = ReadAll(buffer, limit, static_cast<ULONGLONG>(status.st_size),
                   [fd](unsigned char* into, std::size_t room) -> long {
                       ssize_t got;
                       do
                           got = ::read(fd, into, room);
                       while (got < 0 && errno == EINTR);
                       return static_cast<long>(got);
                   });
    ::close(fd);
    return true;
}
