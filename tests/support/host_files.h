// Files a test prepares and reads back on the host, by their host paths, beside the
// program's own calls.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// Writes `content` as the whole file, creating the folders above it.
void WriteHostFile(const std::filesystem::path& path, const std::string& content);
// The whole file; empty when it cannot be read.
std::string ReadHostFile(const std::filesystem::path& path);

} // namespace test_support
