// The drives that come from outside the program's own settings: the mapped-drives file
// and the TARNWICK_DRIVES table. Whatever they hold gives at most one drive per letter
// (and no more than the file may name), each of a well-formed root, and what the program
// writes or could write back reads as the same drives.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/kernel/drives_setting.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/mapped_drives.h"
#include "platform/net/net_enum.h"

namespace {

struct ConfigFolder {
    fuzz::ScratchFolder scratch;
    ConfigFolder()
    {
        setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
        std::filesystem::create_directory(scratch.path() + "/tarnwick");
    }
    std::string File() const { return scratch.path() + "/tarnwick/mapped-drives"; }
};

bool SameEntries(const std::vector<MappedDriveEntry>& a, const std::vector<MappedDriveEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.letter == y.letter && x.shareRoot == y.shareRoot; });
}

void MappedDrivesFile(std::string_view text)
{
    static const ConfigFolder config;
    std::ofstream(config.File(), std::ios::binary | std::ios::trunc) << text;
    const std::vector<MappedDriveEntry> drives = ReadMappedDrives();
    FUZZ_CHECK(drives.size() <= 26);
    std::u16string root;
    for (const MappedDriveEntry& drive : drives)
        FUZZ_CHECK(drive.letter >= u'A' && drive.letter <= u'Z' && ParseShareRoot(drive.shareRoot, root));
    FUZZ_CHECK(WriteMappedDrives(drives));
    FUZZ_CHECK(SameEntries(ReadMappedDrives(), drives));
}

// The setting a table of drives is written as; labels and roots as they were read.
std::string SettingOf(const std::vector<Drive>& drives)
{
    static const char* const kTypeNames[] = {"", "", "removable", "fixed", "remote", "cdrom", "ramdisk"};
    std::string setting;
    for (const Drive& drive : drives) {
        setting += static_cast<char>(drive.letter);
        setting += '=';
        setting += drive.networkRoot.empty() ? drive.hostRoot : Utf16ToUtf8(drive.networkRoot);
        setting += '|' + Utf16ToUtf8(drive.label) + '|' + kTypeNames[drive.type] + ';';
    }
    return setting;
}

bool SameDrives(const std::vector<Drive>& a, const std::vector<Drive>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Drive& x, const Drive& y) {
        return x.letter == y.letter && x.hostRoot == y.hostRoot && x.type == y.type && x.label == y.label &&
               x.networkRoot == y.networkRoot;
    });
}

void DrivesSetting(std::string_view setting)
{
    const std::vector<Drive> drives = DrivesFromSetting(setting);
    FUZZ_CHECK(drives.size() <= 26);
    std::u16string root;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const Drive& drive = drives[i];
        FUZZ_CHECK(drive.letter >= u'A' && drive.letter <= u'Z');
        FUZZ_CHECK(i == 0 || drives[i - 1].letter < drive.letter);
        if (drive.networkRoot.empty())
            FUZZ_CHECK(drive.hostRoot.starts_with('/') && (drive.hostRoot == "/" || !drive.hostRoot.ends_with('/')));
        else
            FUZZ_CHECK(ParseShareRoot(drive.networkRoot, root) && drive.type == DRIVE_REMOTE);
    }
    FUZZ_CHECK(SameDrives(DrivesFromSetting(SettingOf(drives)), drives));
}

} // namespace

// The input is the mapped-drives file, then after a form feed the drives setting.
FUZZ_TARGET(mapped_drives)
{
    const std::vector<std::string_view> parts = fuzz::Split(input, '\f');
    MappedDrivesFile(parts[0]);
    DrivesSetting(parts.size() > 1 ? parts[1] : std::string_view());
}
