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

private:
    static constexpr std::size_t bufferSize = 32 * 1024;

    int folderFd;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    std::size_t position = 0;
};
