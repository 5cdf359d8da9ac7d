#include "volume_label.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_path.h"

extern char** environ;

namespace {

// How each file system takes its label and how long it may be.
enum class LabelWay { E2label, Fatlabel, Exfatlabel, Ntfslabel, Btrfs, KernelCall };

struct LabelRule {
    const char* fileSystem;
    LabelWay way;
    std::size_t maxLength;
    bool lengthInUtf16; // otherwise in bytes of UTF-8
};

constexpr LabelRule rules[] = {
    {"ext2", LabelWay::E2label, 16, false},      {"ext3", LabelWay::E2label, 16, false},
    {"ext4", LabelWay::E2label, 16, false},      {"vfat", LabelWay::Fatlabel, 11, false},
    {"msdos", LabelWay::Fatlabel, 11, false},    {"exfat", LabelWay::Exfatlabel, 15, true},
    {"ntfs", LabelWay::Ntfslabel, 128, true},    {"ntfs3", LabelWay::Ntfslabel, 128, true},
    {"fuseblk", LabelWay::Ntfslabel, 128, true}, {"btrfs", LabelWay::Btrfs, 255, false},
    {"xfs", LabelWay::KernelCall, 12, false},
};

const LabelRule* RuleFor(std::string_view fileSystem)
{
    const auto found = std::find_if(std::begin(rules), std::end(rules),
                                    [&](const LabelRule& r) { return fileSystem == r.fileSystem; });
    return found == std::end(rules) ? nullptr : found;
}

// The tools live with the system's administration programs; PATH is not consulted, so
// that no folder of the user's can stand in for one.
std::string FindTool(const std::string& name)
{
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string candidate = folder + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Runs the command with no terminal and nothing to read; true when it exits with 0.
bool RunQuietly(const std::string& program, const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether the tool's device is the file system mounted at the target's folder right now.
// The mount table may be a moment old, and a tool given the wrong device writes another
// disk's label. Only for file systems the kernel mounts from the device itself: a FUSE
// mount (fuseblk) has a device number of its own, and there the mount table is all there is.
bool DeviceIsMountedAt(const LabelTarget& target)
{
    if (target.fileSystem == "fuseblk")
        return true;
    struct stat device {};
    struct stat folder {};
    return ::stat(target.device.c_str(), &device) == 0 && S_ISBLK(device.st_mode) &&
           ::stat(target.mountPoint.c_str(), &folder) == 0 && folder.st_dev == device.st_rdev;
}

DWORD WriteThroughKernel(const LabelTarget& target, const std::string& label)
{
    const int folder = ::open(target.mountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return ERROR_NOT_SUPPORTED;
    char buffer[FSLABEL_MAX] = {};
    label.copy(buffer, sizeof buffer - 1);
    const int result = ::ioctl(folder, FS_IOC_SETFSLABEL, buffer);
    const int error = errno;
    ::close(folder);
    if (result == 0)
        return ERROR_SUCCESS;
    return error == EPERM || error == EACCES ? ERROR_ACCESS_DENIED : ERROR_NOT_SUPPORTED;
}

} // namespace

std::vector<std::string> LabelCommand(const LabelTarget& target, const std::string& label)
{
    const LabelRule* rule = RuleFor(target.fileSystem);
    if (!rule)
        return {};
    switch (rule->way) {
    case LabelWay::E2label:
        // e2label reads no options: its two arguments are taken as they stand.
        return {"e2label", target.device, label};
    case LabelWay::Fatlabel:
        if (label.empty())
            return {"fatlabel", "--reset", "--", target.device};
        return {"fatlabel", "--", target.device, label};
    case LabelWay::Exfatlabel:
        return {"exfatlabel", "--", target.device, label};
    case LabelWay::Ntfslabel:
        return {"ntfslabel", "--", target.device, label};
    case LabelWay::Btrfs:
        // Online through the mount point, the form btrfs takes while mounted.
        return {"btrfs", "filesystem", "label", "--", target.mountPoint, label};
    case LabelWay::KernelCall:
        return {};
    }
    return {};
}

bool FileSystemTakesLabel(std::string_view fileSystem)
{
    return RuleFor(fileSystem) != nullptr;
}

DWORD CheckVolumeLabel(std::string_view fileSystem, std::u16string_view label)
{
    const LabelRule* rule = RuleFor(fileSystem);
    if (!rule)
        return ERROR_NOT_SUPPORTED;
    if (std::any_of(label.begin(), label.end(), [](char16_t c) { return c < 0x20 || c == 0x7f; }))
        return ERROR_INVALID_NAME;
    const std::size_t length = rule->lengthInUtf16 ? label.size() : Utf16ToUtf8(label).size();
    return length > rule->maxLength ? ERROR_LABEL_TOO_LONG : ERROR_SUCCESS;
}

bool CanWriteVolumeLabel(const LabelTarget& target)
{
    const LabelRule* rule = RuleFor(target.fileSystem);
    if (!rule || target.device.rfind("/dev/", 0) != 0)
        return false;
    return rule->way == LabelWay::KernelCall || !FindTool(LabelCommand(target, {}).front()).empty();
}

DWORD WriteVolumeLabel(const LabelTarget& target, std::u16string_view label)
{
    const LabelRule* rule = RuleFor(target.fileSystem);
    if (!rule || target.device.rfind("/dev/", 0) != 0)
        return ERROR_NOT_SUPPORTED;
    if (const DWORD error = CheckVolumeLabel(target.fileSystem, label); error != ERROR_SUCCESS)
        return error;
    const std::string text = Utf16ToUtf8(label);
    if (rule->way == LabelWay::KernelCall)
        return WriteThroughKernel(target, text);
    const std::vector<std::string> command = LabelCommand(target, text);
    const std::string program = FindTool(command.front());
    if (program.empty())
        return ERROR_NOT_SUPPORTED;
    // A tool run without the right to write the device fails anyway; this says why.
    if (::access(target.device.c_str(), W_OK) != 0)
        return ERROR_ACCESS_DENIED;
    // btrfs is labelled through its mount point, which cannot name another disk.
    if (rule->way != LabelWay::Btrfs && !DeviceIsMountedAt(target))
        return ERROR_NOT_READY;
    return RunQuietly(program, command) ? ERROR_SUCCESS : ERROR_IO_DEVICE;
}
