// Where a host item is: a name inside a folder held open, or a full path.
//
// The copy, move and removal machinery takes locations, so that a walk that holds its
// folders open acts inside them by name (never through a link swapped in above them, and
// whatever the length of the full path), while a caller with a path passes the path as
// it is: a path is a location relative to the current folder (AT_FDCWD).
#pragma once

#include <fcntl.h>

#include <string>

struct HostLocation {
    HostLocation(std::string path) : folder(AT_FDCWD), name(std::move(path)) {}
    HostLocation(int folder, std::string name) : folder(folder), name(std::move(name)) {}

    // The folder that holds the item, relative to `folder`: "." for a bare name.
    std::string FolderPart() const
    {
        const std::size_t slash = name.find_last_of('/');
        if (slash == std::string::npos)
            return ".";
        return slash == 0 ? std::string("/") : name.substr(0, slash);
    }
    // Another item in the same folder.
    HostLocation Sibling(const std::string& otherName) const
    {
        return HostLocation(folder, name.substr(0, name.find_last_of('/') + 1) + otherName);
    }

    int folder;       // an open folder, or AT_FDCWD
    std::string name; // relative to `folder`; a full path with AT_FDCWD
};
