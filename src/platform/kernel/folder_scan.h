// Reading a folder for walks that look at every name but need the details of few.
//
// FindFirstFileW reads every entry's details (one statx each). A search tests names, and
// only the entries that match, or whose contents must be read, need more. FolderScan
// gives each entry's name and whether it is a folder straight from the directory listing,
// and reads the details only when asked. "." and ".." are not reported.
//
// A walk opens each folder below its root relative to the open handle of the folder
// above, so the length of the full path does not matter and nothing the walk is told
// about a folder comes from a second look-up by path. Network folders are read through
// FindFirstFileW by path, with their details at hand.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_identity.h"
#include "platform/base/win_types.h"

class FolderScan {
public:
    FolderScan();
    ~FolderScan();
    FolderScan(const FolderScan&) = delete;
    FolderScan& operator=(const FolderScan&) = delete;

    // Starts reading the folder at `folderPath` (Windows form; "C:" is the drive's root).
    // False with the last error set when it cannot be read.
    bool Open(std::u16string_view folderPath);
    // Starts reading the folder that `parent` stands on, or the folder a link there leads
    // to; a local one is opened relative to the parent's handle.
    bool OpenEntry(const FolderScan& parent);

    // The identity of the open folder, from its handle. False for a network folder, whose
    // server gives no stable file index.
    bool Identity(FileIdentity& identity) const;
    // Whether the open folder shows the kernel's state (pseudo_file_systems.h).
    bool OnPseudoFileSystem() const;
    // Moves to the next entry; false at the end (or when a read fails).
    bool Next();

    // The entry's name, decoded as FindFirstFileW decodes it.
    const WCHAR* Name() const { return name; }
    // A folder, or a link to one.
    bool IsFolder();
    // The entry as FindFirstFileW reports it; false when it vanished meanwhile.
    bool Details(WIN32_FIND_DATAW& data);
    // Reads the entry's contents into `buffer` (grown as needed), at most `limit` bytes,
    // and sets `size`. Only a regular file is read, and only the one that Details
    // describes (never a link, nor an item put in its place since): anything else, or a
    // file that cannot be opened, gives false. A read that fails ends the contents where
    // it failed. Local files are opened beside the folder's own handle, without
    // resolving the path.
    bool ReadContents(std::vector<unsigned char>& buffer, std::size_t limit, std::size_t& size);

private:
    struct Listing;

    bool OpenLocal(int dirFd, const Listing* parent);
    bool OpenNetwork();
    bool ReadDetails();

    std::unique_ptr<Listing> listing;
    // A local folder's entries, kept from folder to folder.
    std::unique_ptr<char[]> entries;
    // The folder's path with a trailing backslash, for network folders, read by path.
    std::u16string folder;
    WCHAR name[MAX_PATH] = {};
};
