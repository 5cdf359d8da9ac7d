// What the window and listing fixtures share: drives of the test's own, so that nothing
// depends on the machine's mounts, and an event loop that runs until a condition holds.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/kernel/drive_table.h"

namespace test_support {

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
    ::setenv("TARNWICK_DRIVES", table.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ReloadDriveTable();
    return root;
}

// Runs the event loop until `done` holds; false after five seconds.
template <class Done>
bool PumpUntil(Done done, int milliseconds = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace test_support
