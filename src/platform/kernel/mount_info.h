// The mounts of this process's mount namespace, as /proc/self/mountinfo describes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Mount {
    std::string mountPoint;
    std::string root; // the part of the source file system mounted here ("/" unless bound)
    std::string fileSystem;
    std::string source;
    unsigned major = 0;
    unsigned minor = 0;
};

// The mounts of text in /proc/self/mountinfo format, in mount order; malformed lines are
// left out.
std::vector<Mount> ParseMountInfo(std::string_view mountInfo);
std::vector<Mount> ReadMountInfo();

// Whether host path `path` is `root` or lies below it.
bool IsUnderFolder(std::string_view path, std::string_view root);
// The mount that holds `hostPath`, or null.
const Mount* MountHolding(const std::vector<Mount>& mounts, const std::string& hostPath);
// `path` with links and dots resolved, or `path` itself when that fails.
std::string RealPath(const std::string& path);
