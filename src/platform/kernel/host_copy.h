// Copying on the host: the machinery behind CopyFileExW and cross-device moves.
#pragma once

#include <string>

#include <sys/stat.h>

#include "copy_progress.h"
#include "platform/base/win_types.h"

struct HostCopyOptions {
    bool replace = false;  // an existing destination file may be replaced
    bool durable = false;  // flush the copy to disk before it takes the destination name
};

// Copies a regular file or recreates a symbolic link. The data goes to a hidden sibling of
// `target` that takes the target's name only when complete, so the destination name never
// holds a partial file and a failed replace leaves the old file intact; every failure
// removes the sibling. Sockets, FIFOs and devices are refused (ERROR_ACCESS_DENIED)
// without being opened. Sets the last error and returns FALSE on failure.
BOOL CopyHostItem(const std::string& source, const std::string& target, const HostCopyOptions& options,
                  CopyProgress& progress);

// Copies a folder tree to `target`, which must not exist: links are recreated, never
// followed, and FIFOs recreated empty. On failure the partial copy is removed.
BOOL CopyHostTree(const std::string& source, const std::string& target, CopyProgress& progress);

// Removes a tree without following links. Sets the last error and returns FALSE on failure.
BOOL RemoveHostTree(const std::string& path);

// Gives `temporary` the name `target`: without replacing (`existsError` when it exists)
// or replacing a file the owner may write, never a folder, and never `source` itself
// (ERROR_SHARING_VIOLATION). Removes `temporary` on failure.
BOOL PlaceHostItem(const std::string& temporary, const std::string& target, bool replace, DWORD existsError,
                   const struct stat* source = nullptr);

// A fresh hidden name for a file being written, and the same in the folder of `target`.
std::string TemporaryName();
std::string TemporarySibling(const std::string& target);
