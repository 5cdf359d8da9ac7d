// Drives of the test's own, so that nothing depends on the machine's mounts.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/kernel/drive_table.h"

namespace test_support {

// Puts `table`, in the form of TARNWICK_DRIVES, in place of the drive table.
inline void UseDriveTable(const std::string& table)
{
    ::setenv("TARNWICK_DRIVES", table.c_str(), 1);
    ReloadDriveTable();
}

// A drive table for the life of the object; the table before comes back after it.
class ScopedDriveTable {
public:
    explicit ScopedDriveTable(const std::string& table)
    {
        if (const char* before = std::getenv("TARNWICK_DRIVES"))
            previous_ = before;
        UseDriveTable(table);
    }
    ~ScopedDriveTable() { UseDriveTable(previous_); }
    ScopedDriveTable(const ScopedDriveTable&) = delete;
    ScopedDriveTable& operator=(const ScopedDriveTable&) = delete;

private:
    std::string previous_;
};

// One drive of a temporary table: its letter, its folder under the table's root, and
// its label if it has one.
struct TempDrive {
    char letter;
    std::string folder;
    std::string label = {};
};

// A fresh folder under the system's temporary folder, named after `name` and this
// process, holding an empty folder per drive and the configuration folder. The drive
// table and the layer's config file are then read from there. Returns the folder.
inline std::filesystem::path UseTempDrives(const std::string& name, const std::vector<TempDrive>& drives)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tarnwick-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::string table;
    for (const TempDrive& drive : drives) {
        fs::create_directories(root / drive.folder);
        if (!table.empty())
            table += ';';
        table += drive.letter + ("=" + (root / drive.folder).string());
        if (!drive.label.empty())
            table += '|' + drive.label;
    }
    fs::create_directories(root / "config");
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    UseDriveTable(table);
    return root;
}

// UseTempDrives for a table that serves the whole test process: the folder goes when the
// process ends.
inline std::filesystem::path UseTempDrivesUntilExit(const std::string& name, const std::vector<TempDrive>& drives)
{
    // Never destroyed, so that the clean-up at exit can still read it.
    static auto* const folders = new std::vector<std::filesystem::path>;
    if (folders->empty())
        std::atexit([] {
            for (const std::filesystem::path& folder : *folders) {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        });
    folders->push_back(UseTempDrives(name, drives));
    return folders->back();
}

} // namespace test_support
