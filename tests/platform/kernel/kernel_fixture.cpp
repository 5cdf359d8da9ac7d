/*
 * Sets up the scratch drive that the kernel tests share and provides small host-side helpers for
 * them. ScratchRoot builds the drive once per process. It makes a temporary folder holding the T:
 * drive and a config folder, points the environment at them, reloads the drive table and schedules
 * removal at exit. KernelTest::SetUp then makes a folder for each test under that drive, named
 * after the suite and the test. Host and Win give paths inside that folder in host form and in
 * Windows form.
 */
#include "kernel_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/drive_table.h"
#include "platform/kernel/host_path.h"

const std::string& ScratchRoot()
{
    // A function-local static, so the lambda runs once, before any test can use T:.
    static const std::string root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-kernel-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        ::chmod(pattern.c_str(), 0755);
        const std::string drive = pattern + "/t";
        ::mkdir(drive.c_str(), 0755);
        const std::string config = pattern + "/config";
        ::mkdir(config.c_str(), 0755);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        ::setenv("TARNWICK_DRIVES", ("C=/;T=" + drive + "|Scratch").c_str(), 1);
        // Reread so that the TARNWICK_DRIVES value just set, C=/ and T=the drive, takes effect.
        ReloadDriveTable();
        // A static copy, because the atexit handler is a captureless lambda and can reach only
        // statics.
        static const std::string scratch = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        });
        return drive;
    }();
    return root;
}

void KernelTest::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized test names contain '/', which would otherwise make a nested folder.
    std::replace(name.begin(), name.end(), '/', '_');
    hostFolder = ScratchRoot() + "/" + name;
    ::mkdir(hostFolder.c_str(), 0755);
    // The Windows form ends in a backslash, so Win can append a relative name directly.
    winFolder = u"T:\\" + U16(name) + u"\\";
}

std::string KernelTest::Host(const std::string& relative) const
{
    return relative.empty() ? hostFolder : hostFolder + "/" + relative;
}

std::u16string KernelTest::Win(const std::string& relative) const
{
    std::u16string path = winFolder + U16(relative);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
}

std::u16string U16(const std::string& utf8)
{
    return Utf8ToUtf16(utf8);
}

bool HostExists(const std::string& path)
{
    struct stat item {};
    return ::lstat(path.c_str(), &item) == 0;
}

std::vector<std::string> HostNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void WriteHostFileOfSize(const std::string& path, std::size_t size)
{
    // A 1 MiB pattern block written again and again. A size of 3 MiB + 5 gives three full blocks
    // and then 5 bytes.
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>('a' + i % 26);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::size_t left = size; left > 0;) {
        const std::size_t step = std::min(left, block.size());
        out.write(block.data(), static_cast<std::streamsize>(step));
        left -= step;
    }
}
