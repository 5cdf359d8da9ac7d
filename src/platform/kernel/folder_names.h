// The names in an open folder, read a batch at a time with getdents64, for the listings
// and walks of local folders. "." and ".." are left out.
#pragma once

#include <cstddef>
#include <memory>

class FolderNames {
public:
    // Reads `folderFd`, which stays the caller's to close.
    explicit FolderNames(int folderFd) : folderFd(folderFd) {}

    // The next name, valid until the next call; nullptr at the end, with the last error
    // ERROR_NO_MORE_FILES, or when the folder cannot be read, with the error of the read.
    // A folder removed while it is read simply has no more names.
    const char* Next();
    // What the listing tells of the name Next returned last, without a look at the item
    // itself: its type (DT_UNKNOWN where the file system does not say) and its inode.
    unsigned char Type() const { return type; }
    unsigned long long Inode() const { return inode; }

private:
    static constexpr std::size_t bufferSize = 32 * 1024;

    int folderFd;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    std::size_t position = 0;
    unsigned char type = 0;
    unsigned long long inode = 0;
};
