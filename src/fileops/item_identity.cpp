/*
 * Tells whether two paths name one item, or whether one folder lies at or below another. Both
 * checks first strip trailing backslashes. IsSameItem compares file identities and, when those
 * cannot be read, compares network paths as case-folded text. IsSameOrInsideFolder compares
 * link-resolved host paths component by component, and falls back to the text check for network
 * paths or for paths that cannot be resolved.
 */
#include "fileops/item_identity.h"

#include <filesystem>
#include <system_error>

#include "platform/kernel/file_identity.h"
#include "platform/kernel/host_path.h"

namespace {

std::u16string WithoutTrailingBackslashes(std::u16string path)
{
    // A drive root keeps its backslash, so "C:\" stays as it is while "C:\Dir\\" becomes "C:\Dir";
    // a lone "\" is also kept.
    const auto isDriveRoot = [&] { return path.size() == 3 && path[1] == u':'; };
    while (path.size() > 1 && path.back() == u'\\' && !isDriveRoot())
        path.pop_back();
    return path;
}

bool IsNetworkPath(const std::u16string& path)
{
    return path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\';
}

char16_t FoldAZ(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Shares usually ignore case, so a network path is compared with A-Z folded: when in
// doubt the operation is refused rather than risked.
bool StartsWithFolded(const std::u16string& text, const std::u16string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldAZ(text[i]) != FoldAZ(prefix[i]))
            return false;
    }
    return true;
}

bool IsSameOrBelowText(const std::u16string& path, const std::u16string& ancestor)
{
    if (!StartsWithFolded(path, ancestor))
        return false;
    // The match must end at a separator, so "C:\A\B" lies below "C:\A" but "C:\AB" does not.
    return path.size() == ancestor.size() || path[ancestor.size()] == u'\\';
}

bool ResolvedHostPath(const std::u16string& path, std::filesystem::path& resolved)
{
    std::string host;
    if (!ToHostPath(path, host))
        return false;
    std::error_code error;
    resolved = std::filesystem::weakly_canonical(host, error);
    return !error;
}

} // namespace

bool IsSameItem(const std::u16string& first, const std::u16string& second)
{
    const std::u16string a = WithoutTrailingBackslashes(first);
    const std::u16string b = WithoutTrailingBackslashes(second);
    FileIdentity idA;
    FileIdentity idB;
    if (GetFileIdentityW(a.c_str(), &idA) && GetFileIdentityW(b.c_str(), &idB))
        return idA == idB;
    // Equal sizes together with the prefix check mean the two network paths are the same text
    // apart from A-Z case.
    return IsNetworkPath(a) && IsNetworkPath(b) && a.size() == b.size() && IsSameOrBelowText(a, b);
}

bool IsSameOrInsideFolder(const std::u16string& folder, const std::u16string& ancestor)
{
    const std::u16string path = WithoutTrailingBackslashes(folder);
    const std::u16string top = WithoutTrailingBackslashes(ancestor);
    if (IsNetworkPath(path) || IsNetworkPath(top))
        return IsSameOrBelowText(path, top);
    std::filesystem::path resolvedPath;
    std::filesystem::path resolvedTop;
    if (!ResolvedHostPath(path, resolvedPath) || !ResolvedHostPath(top, resolvedTop))
        return IsSameOrBelowText(path, top);
    const std::filesystem::path relative = resolvedPath.lexically_relative(resolvedTop);
    // lexically_relative gives "." for the same folder, a path starting with ".." for one outside,
    // and an empty path when no relative path exists, such as across different roots.
    return !relative.empty() && *relative.begin() != "..";
}
