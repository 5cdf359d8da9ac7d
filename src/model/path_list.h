// A shared list of full paths (no trailing backslash), reference counted by its holders:
// the clipboard, file operations and search windows, all on the user-interface thread.
#pragma once

#include <string>
#include <vector>

class PathList {
public:
    virtual ~PathList() = default;

    int GetSize() const { return static_cast<int>(paths.size()); }
    const std::u16string& operator[](int index) const { return paths[static_cast<std::size_t>(index)]; }
    int Add(std::u16string path)
    {
        paths.push_back(std::move(path));
        return GetSize() - 1;
    }

    // A holder that keeps the list for another holder adds 1 first.
    void AddRef() { ++refCount; }
    // The holder that takes the count from 1 to 0 deletes the list.
    void Release()
    {
        if (--refCount == 0)
            delete this;
    }

    std::vector<std::u16string> paths;
    int refCount = 1;
};
