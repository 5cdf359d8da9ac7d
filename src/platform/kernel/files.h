// File and folder services with the Windows names and meanings the program relies on.
//
// Paths are Windows-form UTF-16 (C:\dir\name, \\server\share\name); relative paths
// resolve against the current folder. Every call sets the thread's last error on failure.
// Paths that start with two backslashes go to the network seam (net_seam.h).
#pragma once

#include "platform/base/win_types.h"

// Enumeration. `pattern` is `dir\*.*` (also `dir\\*.*`), `dir\*` or a plain path, which
// finds that one item. "." and ".." are reported for every folder but a drive root,
// as the Windows file system does; symbolic links carry FILE_ATTRIBUTE_REPARSE_POINT.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE find);

DWORD GetFileAttributesW(LPCWSTR path);
// Only READONLY (owner write permission) and HIDDEN (cannot be changed: it is the name)
// have a meaning here; 0 or FILE_ATTRIBUTE_NORMAL makes the item writable by its owner.
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);

BOOL CreateDirectoryW(LPCWSTR path, void* securityAttributes);
BOOL RemoveDirectoryW(LPCWSTR path);
BOOL DeleteFileW(LPCWSTR path);

// Never replaces an existing item (ERROR_ALREADY_EXISTS).
BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName);
// `flags`: MOVEFILE_REPLACE_EXISTING replaces a writable file atomically (never a folder
// or a read-only file); MOVEFILE_COPY_ALLOWED lets a move cross devices: copy (a folder as a
// whole tree, links recreated), flush it to disk, and only then delete the source, each
// file only if it is unchanged since its copy began. If a source file changed meanwhile
// (ERROR_SHARING_VIOLATION) or cannot be deleted, the call fails and both copies stay.
BOOL MoveFileWithProgressW(LPCWSTR existing, LPCWSTR newName, LPPROGRESS_ROUTINE progress, void* data, DWORD flags);

// Chunked copy calling `progress` once before the first chunk and after each chunk, and
// waiting at the thread's pause gate between chunks. PROGRESS_CANCEL, a set `*cancel` or
// any failure removes the partial destination and fails (ERROR_REQUEST_ABORTED for a
// cancel). The copy has no name until it is complete, so the destination name never holds
// a partial file and a failed replace leaves the old file intact. The modification time
// and permissions are kept; a symbolic link is copied as a link. Refused: sockets, FIFOs
// and devices (never opened), a read-only or folder destination (ERROR_ACCESS_DENIED), a
// file onto itself (ERROR_SHARING_VIOLATION).
BOOL CopyFileExW(LPCWSTR existing, LPCWSTR newName, LPPROGRESS_ROUTINE progress, void* data, BOOL* cancel,
                 DWORD copyFlags);

// Regular files only; special files are refused with ERROR_ACCESS_DENIED without blocking.
HANDLE CreateFileW(LPCWSTR path, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
// Closes any handle of the layer: files, change notifications, threads.
BOOL CloseHandle(HANDLE object);

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
