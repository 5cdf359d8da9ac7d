/*
 * Reads host items with statx and turns the result into Windows attributes and find data. StatItem
 * fills the record that AttributesOf and FillFindData then read.
 */
#include "file_info.h"

#include <cerrno>

#include <fcntl.h>

#include "file_time.h"

int StatItem(int dirFd, const char* path, struct statx& item, bool& linkToFolder)
{
    linkToFolder = false;
    // AT_NO_AUTOMOUNT keeps the stat from triggering an automount.
    if (::statx(dirFd, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, itemStatxMask, &item) != 0)
        return errno;
    if (S_ISLNK(item.stx_mode)) {
        struct statx target {};
        // The second call follows the link only to learn the target's type; a dangling link or a
        // failed call leaves linkToFolder false.
        linkToFolder = ::statx(dirFd, path, AT_NO_AUTOMOUNT, STATX_TYPE, &target) == 0 && S_ISDIR(target.stx_mode);
    }
    return 0;
}

DWORD AttributesOf(const struct statx& item, bool linkToFolder, std::string_view hostName)
{
    DWORD attributes = 0;
    const mode_t type = item.stx_mode & S_IFMT;
    if (type == S_IFDIR || linkToFolder)
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // A link is never marked read-only, whatever its mode bits.
    if (type == S_IFLNK)
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    else if ((item.stx_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (type == S_IFIFO || type == S_IFSOCK || type == S_IFCHR || type == S_IFBLK)
        attributes |= FILE_ATTRIBUTE_SYSTEM;
    // ".bashrc" is hidden; "." and ".." are not.
    if (!hostName.empty() && hostName[0] == '.' && hostName != "." && hostName != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

void FillFindData(const struct statx& item, bool linkToFolder, std::string_view hostName, WIN32_FIND_DATAW& data)
{
    data.dwFileAttributes = AttributesOf(item, linkToFolder, hostName);
    // Only regular files report a size, and the 64-bit size is split into high and low halves.
    const bool hasSize = S_ISREG(item.stx_mode);
    const ULONGLONG size = hasSize ? item.stx_size : 0;
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    data.ftLastWriteTime = FileTimeFromUnix(item.stx_mtime.tv_sec, item.stx_mtime.tv_nsec);
    data.ftLastAccessTime = FileTimeFromUnix(item.stx_atime.tv_sec, item.stx_atime.tv_nsec);
    // The birth time is used only when statx reported it in stx_mask.
    data.ftCreationTime =
        (item.stx_mask & STATX_BTIME) ? FileTimeFromUnix(item.stx_btime.tv_sec, item.stx_btime.tv_nsec) : FILETIME{};
    data.dwReserved0 = 0;
    data.dwReserved1 = 0;
    data.cAlternateFileName[0] = u'\0';
}
