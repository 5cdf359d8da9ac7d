// What the shell tests share: a process-wide scratch drive C:.
#pragma once

#include <filesystem>
#include <string>

#include "support/host_files.h"

using test_support::WriteHostFile;

// The host folder behind C:, made once per process before the drive table is first read.
const std::filesystem::path& ScratchDrive();

std::u16string U16(const std::string& utf8);
