/*
 * Finds the running executable's path and the files shipped with it, preferring a copy beside the
 * executable over one under share/tarnwick.
 */
#include "platform/ui/installed_data.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ExecutableHostPath()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.string();
}

std::string ProgramDataPathFor(std::string_view executablePath, std::string_view name)
{
    const fs::path folder = fs::path(executablePath).parent_path();
    const fs::path beside = folder / name;
    const fs::path installed = folder.parent_path() / "share" / "tarnwick" / name;
    std::error_code error;
    // Checking either path with an error counts as not existing, so the path beside the executable
    // is the fallback.
    if (!fs::exists(beside, error) && fs::exists(installed, error))
        return installed.string();
    return beside.string();
}
