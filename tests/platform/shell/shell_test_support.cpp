#include "shell_test_support.h"

#include <fstream>

#include "platform/kernel/host_path.h"
#include "support/temp_drives.h"

const std::filesystem::path& ScratchDrive()
{
    static const std::filesystem::path drive = test_support::UseTempDrivesUntilExit("shell", {{'C', "c"}}) / "c";
    return drive;
}

namespace {

// The drive table is read once per process, at the first kernel call of any test.
const bool scratchDriveSetUp = !ScratchDrive().empty();

} // namespace

std::u16string U16(const std::string& utf8)
{
    return Utf8ToUtf16(utf8);
}
