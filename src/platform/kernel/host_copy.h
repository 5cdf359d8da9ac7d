// Copying on the host: the machinery behind CopyFileExW and cross-device moves.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "copy_progress.h"
#include "host_location.h"
#include "platform/base/win_types.h"

struct HostCopyOptions {
    bool replace = false; // an existing destination file may be replaced
    bool durable = false; // flush the copy to disk before it takes the destination name
};

// Copies a regular file or recreates a symbolic link, never following a link at the
// source's name. The data goes to an unnamed file (or a hidden sibling of `target`) that
// takes the target's name only when complete, so the destination name never holds a
// partial file and a failed replace leaves the old file intact; every failure removes it.
// Sockets, FIFOs and devices are refused (ERROR_ACCESS_DENIED) without being opened.
// Sets the last error and returns FALSE on failure.
BOOL CopyHostItem(const HostLocation& source, const HostLocation& target, const HostCopyOptions& options,
                  CopyProgress& progress);

// CopyHostItem of an item that the caller has listed as a regular file, without looking
// at its name again first: the file opened must be the listed one (inode `listedInode`),
// and an item that has become a link meanwhile is recreated as one.
BOOL CopyListedHostFile(const HostLocation& source, ino_t listedInode, const HostLocation& target,
                        const HostCopyOptions& options, CopyProgress& progress);

// The state of an item as a move reads it before copying: the source is deleted only while
// the item at its name is still that one, with the same size, modification and change
// time, so that nothing written to it during the copy is lost. Links are not followed.
bool ReadItemState(const HostLocation& item, struct stat& state);
bool IsUnchanged(const HostLocation& item, const struct stat& before);

// The items a tree copy copied, by device and inode, as they were before their copy.
using CopiedItems = std::map<std::pair<dev_t, ino_t>, struct stat>;

// Copies a folder tree to `target`, which must not exist: links are recreated, never
// followed, and FIFOs recreated empty. Every folder is held open while it is copied, so a
// link swapped in on the way is never entered. On failure the partial copy is removed.
BOOL CopyHostTree(const HostLocation& source, const HostLocation& target, CopyProgress& progress, CopiedItems& copied);

// Removes a tree without following links, opening up read-only folders on the way (and
// closing them again when something in them stays). With `onlyCopied`, only items that a
// copy copied and that are unchanged since go; anything else stays and the call fails with
// ERROR_SHARING_VIOLATION. Sets the last error and returns FALSE on failure.
BOOL RemoveHostTree(const HostLocation& tree, const CopiedItems* onlyCopied = nullptr);

// Gives `temporary` the name `target`: without replacing (`existsError` when it exists)
// or replacing a file the owner may write, never a folder, and never `source` itself
// (ERROR_SHARING_VIOLATION). Removes `temporary` on failure.
BOOL PlaceHostItem(const HostLocation& temporary, const HostLocation& target, bool replace, DWORD existsError,
                   const struct stat* source = nullptr);

// Moves an item within a device by renaming it, or across devices (with
// MOVEFILE_COPY_ALLOWED) by a durable copy and the removal of the source when it is
// unchanged since the copy began; if it changed, both stay and the call fails with
// ERROR_SHARING_VIOLATION. Never replaces a folder or a read-only file.
BOOL MoveHostItem(const HostLocation& source, const HostLocation& target, DWORD flags, CopyProgress& progress);

// A fresh hidden name for a file being written, and the same in the folder of `target`.
// The name holds the writing process's id (".tw-<pid>-<n>.part", both in hex).
std::string TemporaryName();
// The process id in a name that TemporaryName gave, or 0 for any other name.
pid_t TemporaryNameOwner(std::string_view name);
HostLocation TemporarySibling(const HostLocation& target);
