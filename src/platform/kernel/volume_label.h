// Writing a drive's label into its file system, the only place a label lives on Linux.
//
// Each file system keeps its label in its own way, so the label goes through the file
// system's own tool (e2label, fatlabel, exfatlabel, ntfslabel, btrfs), run directly with
// an argument vector, never through a shell; XFS takes it through the kernel's label
// call on the mounted file system. Whether a tool may write while the file system is
// mounted is the tool's business: one that refuses makes the call fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

// A drive's file system: its type, its block device and where it is mounted.
struct LabelTarget {
    std::string fileSystem;
    std::string device;
    std::string mountPoint;
};

// The tool's command line for writing `label` (UTF-8; empty removes the label), its
// first element the tool's name; empty when the file system has no tool here. The label
// is an argument of its own, behind "--" for the tools that read options, so that no
// label can become an option.
std::vector<std::string> LabelCommand(const LabelTarget& target, const std::string& label);

// Whether a label can be written to the target at all: a file system with a way to write
// its label, on a device, whose tool is installed. Rights and the label itself are not
// looked at.
bool CanWriteVolumeLabel(const LabelTarget& target);

// Whether the file system type keeps a label that a tool or the device service can write.
bool FileSystemTakesLabel(std::string_view fileSystem);

// Whether `label` fits the file system: ERROR_SUCCESS, ERROR_NOT_SUPPORTED for a file
// system without a label, ERROR_INVALID_NAME for control characters, ERROR_LABEL_TOO_LONG.
DWORD CheckVolumeLabel(std::string_view fileSystem, std::u16string_view label);

// Writes `label`: ERROR_SUCCESS, or ERROR_NOT_SUPPORTED for a file system without a way
// to write its label (or a tool that is not installed), ERROR_LABEL_TOO_LONG,
// ERROR_INVALID_NAME for control characters, ERROR_ACCESS_DENIED when the device may not
// be written by this user, ERROR_NOT_READY when the device is no longer the one mounted at
// the mount point, ERROR_IO_DEVICE when the tool reports a failure.
DWORD WriteVolumeLabel(const LabelTarget& target, std::u16string_view label);
