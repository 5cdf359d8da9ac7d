// The ".trashinfo" file that the desktop's Trash keeps beside every trashed item: where
// the item came from and when it was trashed.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// `hostPath` in the URI path form the file holds: every byte but the unreserved ones and
// "/" written as %XX.
std::string PercentEncodePath(std::string_view hostPath);
// The bytes that a Path= value stands for; false for a broken escape or an encoded NUL.
bool PercentDecodePath(std::string_view text, std::string& hostPath);

// The whole file for an item trashed from `path` (absolute, or relative to the top folder
// of the item's file system) at local time `when`.
std::string TrashInfoText(std::string_view path, std::time_t when);

struct TrashInfo {
    std::string path;        // decoded, as written: absolute or relative to the top folder
    std::time_t deleted = 0; // 0 when the date is missing or unreadable
};
// Reads the [Trash Info] group of `text`; false when it has no usable Path.
bool ParseTrashInfo(std::string_view text, TrashInfo& info);
