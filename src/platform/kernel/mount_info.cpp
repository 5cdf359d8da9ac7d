#include "mount_info.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// mountinfo escapes space, tab, newline and backslash as \ooo, in every field it
// takes from outside the kernel: paths, the source and the type (a FUSE type ends in a
// name its mounter chose).
std::string UnescapeOctal(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace

std::vector<Mount> ParseMountInfo(std::string_view mountInfo)
{
    std::vector<Mount> mounts;
    std::istringstream in{std::string(mountInfo)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, options, field;
        fields >> id >> parent >> device >> root >> mountPoint >> options;
        while (fields >> field && field != "-") { // optional fields end with "-"
        }
        Mount mount;
        if (!(fields >> mount.fileSystem >> mount.source))
            continue;
        mount.root = UnescapeOctal(root);
        mount.mountPoint = UnescapeOctal(mountPoint);
        mount.fileSystem = UnescapeOctal(mount.fileSystem);
        mount.source = UnescapeOctal(mount.source);
        std::sscanf(device.c_str(), "%u:%u", &mount.major, &mount.minor);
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
