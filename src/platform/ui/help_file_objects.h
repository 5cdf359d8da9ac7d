// The objects of a compiled help file, decoded in a child process.
//
// The decoder divides by and indexes with header fields of the file unchecked, so a
// damaged file can crash it or make it run on. Decoding in a child that sends every object
// back keeps such a file from taking the program's windows and running file operations
// with it: a child that crashes, fails or takes too long gives nothing.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

// Every file object of a help file by its path inside the file ("/index.html"), the path
// in ASCII lower case as the file's own look-ups ignore case. Objects too large for a help
// page are left out.
using HelpObjects = std::unordered_map<std::string, std::string>;

// The objects of the help file at `hostPath`, read whole; nothing when the file cannot be
// opened as a help file or its decoding does not end well within a few seconds.
std::optional<HelpObjects> ReadHelpObjects(const std::string& hostPath);

// The key of `path` in HelpObjects.
std::string HelpObjectKey(std::string_view path);
