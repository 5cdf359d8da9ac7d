// Ways to read a fuzz input as what a parser takes.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/drive_table.h"

namespace fuzz {

// The input's bytes as UTF-16 code units, an odd last byte dropped.
inline std::u16string AsUtf16(std::string_view input)
{
    std::u16string text(input.size() / 2, u'\0');
    std::memcpy(text.data(), input.data(), text.size() * 2);
    return text;
}

// The parts of `input` between `separator`s: a seed keeps several files or fields
// apart in one readable input.
inline std::vector<std::string_view> Split(std::string_view input, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = input.find(separator);
        parts.push_back(input.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        input.remove_prefix(end + 1);
    }
}

// The drive table of the targets that need drives: C: is the host's root, so that every
// folder has a Windows path, and D: a folder below it. Set once per process, and read
// again in case a target before it had the table read.
inline void UseFuzzDrives()
{
    static const bool set = [] {
        setenv("TARNWICK_DRIVES", "C=/;D=/tw-fuzz-drive", 1);
        ReloadDriveTable();
        return true;
    }();
    (void)set;
}

// A fresh folder for one target's files, removed when the process ends; in memory where
// the machine has a tmpfs for it, as the program syncs each file it replaces.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm/tw-fuzz-XXXXXX" : "/tmp/tw-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace fuzz
