/*
 * Lists an open folder's names from getdents64 batches kept in one buffer, skips "." and "..", and
 * keeps the type and inode of the name it returns.
 */
#include "folder_names.h"

#include <cerrno>

#include <dirent.h>
#include <unistd.h>

#include "errors.h"

const char* FolderNames::Next()
{
    // The 32 KiB buffer is allocated on the first call only.
    if (!buffer)
        buffer.reset(new char[bufferSize]);
    for (;;) {
        if (position == used) {
            const ssize_t got = ::getdents64(folderFd, buffer.get(), bufferSize);
            if (got <= 0) {
                // ENOENT counts as the end: a folder removed while being read has no more names.
                SetLastError(got == 0 || errno == ENOENT ? ERROR_NO_MORE_FILES : ErrorFromErrno(errno));
                return nullptr;
            }
            used = static_cast<std::size_t>(got);
            position = 0;
        }
        const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + position);
        // Moves past this record before the dot names are skipped.
        position += entry->d_reclen;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        type = entry->d_type;
        inode = entry->d_ino;
        return name;
    }
}
