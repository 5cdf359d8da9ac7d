// The program's own form of a host folder's path in the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/path_forms.h"
#include "platform/kernel/host_path.h"

// `host` as a Windows path on the test's drives, without a trailing backslash.
inline std::u16string WindowsPathOf(const std::filesystem::path& host)
{
    std::u16string path;
    EXPECT_TRUE(FromHostPath(host.string(), path)) << host;
    return std::u16string(WithoutTrailingBackslashes(path));
}
