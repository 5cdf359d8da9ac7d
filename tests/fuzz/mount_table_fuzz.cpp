// The mount table (/proc/self/mountinfo) and the label names udev gives its links: every
// mount read back from the line the kernel would write for it is the same mount, and a
// label survives udev's escaping.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/kernel/device_label.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/mount_info.h"

namespace {

// A field as the kernel writes it into mountinfo: space, tab, newline and backslash as
// \ooo.
std::string KernelEscaped(const std::string& field)
{
    std::string out;
    for (const char c : field) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        } else {
            out += c;
        }
    }
    return out;
}

std::string KernelLine(const Mount& mount)
{
    return "36 35 " + std::to_string(mount.major) + ":" + std::to_string(mount.minor) + " " +
           KernelEscaped(mount.root) + " " + KernelEscaped(mount.mountPoint) + " rw,noatime master:1 - " +
           KernelEscaped(mount.fileSystem) + " " + KernelEscaped(mount.source) + " rw\n";
}

bool SameMount(const Mount& a, const Mount& b)
{
    return a.mountPoint == b.mountPoint && a.root == b.root && a.fileSystem == b.fileSystem && a.source == b.source &&
           a.major == b.major && a.minor == b.minor;
}

// A label's link name as udev makes it: bytes outside a small safe set as \xHH.
std::string UdevLinkName(std::string_view label)
{
    std::string name;
    for (const unsigned char c : label) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("#+-.:=@_").find(static_cast<char>(c)) != std::string_view::npos;
        if (safe) {
            name += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            name += escaped;
        }
    }
    return name;
}

// A mount whose names hold any bytes but a newline (the input's first four lines: root,
// mount point, type, source) reads back from the line the kernel writes for it.
void AnyNamesReadBack(std::string_view input)
{
    const std::vector<std::string_view> lines = fuzz::Split(input, '\n');
    if (lines.size() < 4 || std::any_of(lines.begin(), lines.begin() + 4, [](auto line) { return line.empty(); }))
        return;
    Mount mount;
    mount.root = lines[0];
    mount.mountPoint = lines[1];
    mount.fileSystem = lines[2];
    mount.source = lines[3];
    const std::vector<Mount> again = ParseMountInfo(KernelLine(mount));
    FUZZ_CHECK(again.size() == 1 && SameMount(again[0], mount));
}

} // namespace

FUZZ_TARGET(mount_table)
{
    const std::vector<Mount> mounts = ParseMountInfo(input);
    FUZZ_CHECK(mounts.size() <= static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1);
    for (const Mount& mount : mounts) {
        const std::vector<Mount> again = ParseMountInfo(KernelLine(mount));
        FUZZ_CHECK(again.size() == 1 && SameMount(again[0], mount));
    }
    AnyNamesReadBack(input);

    // Any link name reads as at most one character per byte; a real label comes back
    // exactly (the byte before a zero, as a link name holds none).
    const std::string linkName(input.substr(0, input.find('\0')));
    FUZZ_CHECK(DecodeUdevLabel(linkName).size() <= linkName.size());
    FUZZ_CHECK(DecodeUdevLabel(UdevLinkName(linkName)) == Utf8ToUtf16(linkName));
}
