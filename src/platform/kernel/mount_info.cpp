#include "mount_info.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// mountinfo escapes space, tab, newline and backslash as \ooo, in every field it
// takes from outside the kernel: paths, the source and the type (a FUSE type ends in a
// name its mounter chose). An escape stands for one byte, so it starts with 0 to 3.
std::string UnescapeOctal(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t k, char highest) {
            return k < field.size() && field[k] >= '0' && field[k] <= highest;
        };
        if (field[i] == '\\' && isOctal(i + 1, '3') && isOctal(i + 2, '7') && isOctal(i + 3, '7')) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The fields of a line. The kernel separates them with spaces and escapes only the
// space, tab, newline and backslash of a name, so every other byte, a carriage return
// or a form feed in a folder's name too, belongs to its field.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

} // namespace

std::vector<Mount> ParseMountInfo(std::string_view mountInfo)
{
    // id parent major:minor root mount-point options [optional fields...] - type source super-options
    std::vector<Mount> mounts;
    while (!mountInfo.empty()) {
        const std::size_t end = std::min(mountInfo.find('\n'), mountInfo.size());
        const std::vector<std::string_view> fields = Fields(mountInfo.substr(0, end));
        mountInfo.remove_prefix(std::min(end + 1, mountInfo.size()));
        constexpr std::size_t kBeforeOptional = 6;
        if (fields.size() < kBeforeOptional)
            continue;
        const auto separator = std::find(fields.begin() + kBeforeOptional, fields.end(), "-");
        if (fields.end() - separator < 3)
            continue;
        Mount mount;
        mount.root = UnescapeOctal(fields[3]);
        mount.mountPoint = UnescapeOctal(fields[4]);
        mount.fileSystem = UnescapeOctal(separator[1]);
        mount.source = UnescapeOctal(separator[2]);
        std::sscanf(std::string(fields[2]).c_str(), "%u:%u", &mount.major, &mount.minor);
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

std::vector<Mount> ReadMountInfo()
{
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMountInfo(text.str());
}

bool IsUnderFolder(std::string_view path, std::string_view root)
{
    if (root == "/")
        return !path.empty() && path[0] == '/';
    return path.substr(0, root.size()) == root && (path.size() == root.size() || path[root.size()] == '/');
}

const Mount* MountHolding(const std::vector<Mount>& mounts, const std::string& hostPath)
{
    const Mount* best = nullptr;
    for (const Mount& mount : mounts) // later mounts hide earlier ones at the same point
        if (IsUnderFolder(hostPath, mount.mountPoint) && (!best || mount.mountPoint.size() >= best->mountPoint.size()))
            best = &mount;
    return best;
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}
