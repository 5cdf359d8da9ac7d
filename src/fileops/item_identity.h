// Whether two paths name the same item, or one folder lies inside another, with links
// followed: the checks that keep an operation from working on its own source.
#pragma once

#include <string>

// True when both paths reach the same existing item (the same file or folder reached
// through two names, links or hard links included).
bool IsSameItem(const std::u16string& first, const std::u16string& second);
// True when `folder` (ending with a backslash or not) is `ancestor` itself or lies
// anywhere below it once links are resolved; `folder` itself need not exist yet.
bool IsSameOrInsideFolder(const std::u16string& folder, const std::u16string& ancestor);
