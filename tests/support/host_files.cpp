/*
 * Writes and reads whole host files in binary mode, marking the running test failed when a write
 * leaves the stream bad.
 */
#include "support/host_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace test_support {

void WriteHostFile(const std::filesystem::path& path, const std::string& content)
{
    std::error_code ignored;
    // Errors are dropped here; a folder that cannot be made shows up as the failed write checked
    // below.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    EXPECT_TRUE(out.good()) << path;
}

std::string ReadHostFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace test_support
