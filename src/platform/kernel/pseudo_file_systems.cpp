#include "pseudo_file_systems.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <sys/vfs.h>

namespace {

// The mount table's name and the super block's magic number of each kind, from the
// kernel's sources (not every one of them is in the exported headers).
struct PseudoFileSystem {
    std::string_view type;
    std::uint32_t magic;
};

constexpr PseudoFileSystem kPseudoFileSystems[] = {
    {"proc", 0x9fa0},        {"sysfs", 0x62656572},       {"cgroup", 0x27e0eb},       {"cgroup2", 0x63677270},
    {"debugfs", 0x64626720}, {"tracefs", 0x74726163},     {"securityfs", 0x73636673}, {"pstore", 0x6165676c},
    {"bpf", 0xcafe4a11},     {"configfs", 0x62656570},    {"fusectl", 0x65735543},    {"devpts", 0x1cd1},
    {"mqueue", 0x19800202},  {"binfmt_misc", 0x42494e4d},
};

} // namespace

bool IsPseudoFileSystemType(std::string_view type)
{
    return std::any_of(std::begin(kPseudoFileSystems), std::end(kPseudoFileSystems),
                       [&](const PseudoFileSystem& kind) { return kind.type == type; });
}

bool IsOnPseudoFileSystem(int folderFd)
{
    struct statfs status;
    if (::fstatfs(folderFd, &status) != 0)
        return false;
    // f_type is a signed word whose width differs between targets; the magic numbers
    // are 32-bit patterns.
    const auto magic = static_cast<std::uint32_t>(status.f_type);
    return std::any_of(std::begin(kPseudoFileSystems), std::end(kPseudoFileSystems),
                       [&](const PseudoFileSystem& kind) { return kind.magic == magic; });
}
