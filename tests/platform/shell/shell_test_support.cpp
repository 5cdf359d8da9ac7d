#include "shell_test_support.h"

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/kernel/host_path.h"

const std::filesystem::path& ScratchDrive()
{
    // Never destroyed, so that the clean-up at exit can still read it.
    static const auto* root = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("tw-shell-" + std::to_string(getpid())));
        std::filesystem::remove_all(*path);
        std::filesystem::create_directories(*path);
        setenv("TARNWICK_DRIVES", ("C=" + path->string()).c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(ScratchDrive()); });
        return path;
    }();
    return *root;
}

namespace {

// The drive table is read once per process, at the first kernel call of any test.
const bool scratchDriveSetUp = !ScratchDrive().empty();

} // namespace

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

std::u16string U16(const std::string& utf8)
{
    return Utf8ToUtf16(utf8);
}

void WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
