#include "desktop_paths.h"

#include <cstdlib>
#include <filesystem>

#include "file_url.h"
#include "platform/base/hex_digit.h"
#include "platform/base/name_compare.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/shown_names.h"

namespace {

constexpr std::u16string_view kSmbScheme = u"smb://";

bool StartsWithFolded(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && EqualsFolded(text.substr(0, prefix.size()), prefix);
}

// One part of an smb:// URL with its escapes undone, as a name of the network path.
bool DecodeUrlPart(std::u16string_view part, std::u16string& name)
{
    std::string bytes;
    std::size_t plainStart = 0;
    for (std::size_t at = 0; at < part.size(); ++at) {
        const char16_t c = part[at];
        if (c < 0x20 || c == 0x7F || c == u'?' || c == u'#')
            return false;
        if (c != u'%')
            continue;
        bytes += EncodeHostName(part.substr(plainStart, at - plainStart));
        const int high = at + 1 < part.size() ? HexDigitValue(part[at + 1]) : -1;
        const int low = at + 2 < part.size() ? HexDigitValue(part[at + 2]) : -1;
        // No name holds a zero byte, and a slash would end the name in a drive path.
        if (high < 0 || low < 0 || high * 16 + low == 0 || high * 16 + low == '/')
            return false;
        bytes += static_cast<char>(high * 16 + low);
        at += 2;
        plainStart = at + 1;
    }
    bytes += EncodeHostName(part.substr(plainStart));
    // Decoded as a host name: an escaped "\" or ":" stays a character of the name.
    name = DecodeHostName(bytes);
    return true;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "";
}

} // namespace

bool PathOfSmbUrl(std::u16string_view text, std::u16string& path)
{
    if (!StartsWithFolded(text, kSmbScheme))
        return false;
    std::u16string_view rest = text.substr(kSmbScheme.size());
    const std::size_t authorityEnd = std::min(rest.find(u'/'), rest.size());
    std::u16string_view authority = rest.substr(0, authorityEnd);
    if (const std::size_t at = authority.rfind(u'@'); at != std::u16string_view::npos)
        authority.remove_prefix(at + 1);
    // A network path has no room for a port.
    if (authority.empty() || authority.find(u':') != std::u16string_view::npos)
        return false;

    std::u16string result = u"\\\\";
    std::u16string name;
    if (!DecodeUrlPart(authority, name) || name.empty())
        return false;
    result += name;
    rest.remove_prefix(authorityEnd);
    while (!rest.empty()) {
        rest.remove_prefix(1); // the "/" before the part
        const std::size_t end = std::min(rest.find(u'/'), rest.size());
        if (!DecodeUrlPart(rest.substr(0, end), name))
            return false;
        if (!name.empty())
            result += u'\\' + name;
        rest.remove_prefix(end);
    }
    path = std::move(result);
    return true;
}

bool DrivePathOfHostPath(std::string_view hostPath, std::string_view workingFolder, std::u16string& path)
{
    namespace fs = std::filesystem;
    if (hostPath.empty())
        return false;
    fs::path full(hostPath);
    if (full.is_relative()) {
        if (workingFolder.empty() || workingFolder[0] != '/')
            return false;
        full = fs::path(workingFolder) / full;
    }
    // Folded by name, as the shell that handed the path over folds its own working
    // folder: a ".." after a link goes back to where the user came from.
    return FromHostPath(full.lexically_normal().native(), path);
}

bool DrivePathOfDesktopPlace(std::u16string_view text, std::string_view workingFolder, std::u16string& path)
{
    if (PathOfFileUrl(text, path) || PathOfSmbUrl(text, path))
        return true;
    if (text == u"~" || text.starts_with(u"~/")) {
        const std::string home = HomeFolder();
        return !home.empty() && DrivePathOfHostPath(home + EncodeHostName(text.substr(1)), {}, path);
    }
    // Written in the program's own forms: a drive ("C:"), a network or root-relative path
    // ("\\server", "\dir"), or a URL of another scheme.
    if (text.empty() || text.starts_with(u'\\') || (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == u':') ||
        text.find(u"://") != std::u16string_view::npos)
        return false;
    return DrivePathOfHostPath(EncodeHostName(text), workingFolder, path);
}

std::u16string DrivePathOfTypedPlace(std::u16string_view text)
{
    std::u16string path;
    if (!DrivePathOfDesktopPlace(text, {}, path))
        path = TypedPath(text);
    return path;
}
