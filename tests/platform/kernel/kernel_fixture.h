// A scratch drive for kernel tests: T: is a fresh host folder, C: the host root, so the
// tests never depend on the machine's mounts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "support/host_files.h"

using test_support::ReadHostFile;
using test_support::WriteHostFile;

// The host folder behind T:, created once per process in the temporary folder, mode
// 0755 so that checks run as nobody can reach the fixtures a test prepares there, and
// removed at exit.
const std::string& ScratchRoot();

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override;

    // This test's own folder: host form and Windows form with a trailing backslash.
    std::string Host(const std::string& relative = "") const;
    std::u16string Win(const std::string& relative = "") const;

    std::string hostFolder;
    std::u16string winFolder;
};

std::u16string U16(const std::string& utf8);
bool HostExists(const std::string& path);
// Names in a host folder, sorted, without "." and "..".
std::vector<std::string> HostNames(const std::string& folder);
// A file of `size` bytes of a repeating pattern, written quickly.
void WriteHostFileOfSize(const std::string& path, std::size_t size);
