// Lists of files as programs on the desktop hand them to each other: text/uri-list
// (one URI a line), and the host paths as plain text for programs that only read text.
//
// A list that comes in is outside text. Only file URIs of this machine become paths,
// through the drive table; every other line is left out, and nothing in a line can
// become more than a path to one existing-or-not item.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Lists larger than these are refused whole: no desktop hands over such a list, and
// taking a part of it would act on a selection the user never made.
inline constexpr std::size_t kMaxUriListBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxUriListEntries = 100000;

// The URI of a path of ours: file:// for a local item (through the drive table),
// smb:// for an item on a share. Empty when the path has no such form.
std::string UriOfPath(std::u16string_view path);

// The paths as text/uri-list, each line ended by CR LF; paths without a URI are left out.
std::string UriListOfPaths(const std::vector<std::u16string>& paths);

// The paths as text a person would type: host paths of local items, URIs of the others,
// one a line.
std::string PlainTextOfPaths(const std::vector<std::u16string>& paths);

// The local items that a text/uri-list names, in its order, lines ended by LF or CR LF
// and '#' comments allowed. Left out: other schemes, other hosts, relative references,
// anything that is no well-formed file URI, a drive's root itself, and paths with a "."
// or ".." segment (which would name something other than what a desktop lists). False,
// with no paths, for a list over the limits above.
bool LocalPathsOfUriList(std::string_view text, std::vector<std::u16string>& paths);
