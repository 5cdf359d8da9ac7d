#include "uri_list.h"

#include "file_url.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/host_path.h"

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Escapes every byte but the unreserved ones and '/', so that any host name, whatever
// its bytes, reads back exactly.
void AppendEscaped(std::string& out, std::string_view bytes)
{
    // Upper-case hex digits, two per escaped byte: a space (0x20) becomes %20.
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsUnreserved(c) || c == '/') {
            out += byte;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

// \\server\share\dir as smb://server/share/dir, each name in its host bytes.
std::string SmbUriOf(std::u16string_view path)
{
    std::string uri = "smb:/";
    std::u16string_view rest = path.substr(2);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(u'\\'), rest.size());
        if (end > 0) {
            uri += '/';
            AppendEscaped(uri, EncodeHostName(rest.substr(0, end)));
        }
        // Drops the name and the backslash after it; at the end, where none follows, only the
        // name.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return uri;
}

bool HasDotSegment(std::u16string_view path)
{
    while (!path.empty()) {
        const std::size_t end = std::min(path.find(u'\\'), path.size());
        const std::u16string_view name = path.substr(0, end);
        // Matches "." and ".." only as whole names: a name such as "..x" passes.
        if (name == u"." || name == u"..")
            return true;
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return false;
}

std::string_view TrimmedLine(std::string_view line)
{
    // Trailing CR goes with the trailing blanks, which is what allows CR LF line endings.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

} // namespace

std::string UriOfPath(std::u16string_view path)
{
    // A bare "\\" names no server and gives no URI. Every longer "\\" path takes the smb form
    // without the host mapping.
    if (path.starts_with(u"\\\\"))
        return path.size() > 2 ? SmbUriOf(path) : std::string();
    std::string host;
    if (!ToHostPath(path, host))
        return {};
    std::string uri = "file://";
    AppendEscaped(uri, host);
    return uri;
}

std::string UriListOfPaths(const std::vector<std::u16string>& paths)
{
    std::string list;
    for (const std::u16string& path : paths) {
        const std::string uri = UriOfPath(path);
        if (!uri.empty())
            list += uri + "\r\n";
    }
    return list;
}

std::string PlainTextOfPaths(const std::vector<std::u16string>& paths)
{
    std::string text;
    for (const std::u16string& path : paths) {
        std::string line;
        // Share paths and paths the host mapping refuses are written as their URI. A path with
        // neither form is skipped, leaving no empty line.
        if (path.starts_with(u"\\\\") || !ToHostPath(path, line))
            line = UriOfPath(path);
        if (line.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

bool LocalPathsOfUriList(std::string_view text, std::vector<std::u16string>& paths)
{
    paths.clear();
    // The byte limit is checked before any line is read. The entry limit is counted as lines are
    // read, and blank and comment lines do not count.
    if (text.size() > kMaxUriListBytes)
        return false;
    std::size_t entries = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = TrimmedLine(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#')
            continue;
        if (++entries > kMaxUriListEntries) {
            paths.clear();
            return false;
        }
        // Bytes outside ASCII are no part of a URI; the file URL reader refuses them.
        const std::u16string uri(line.begin(), line.end());
        std::u16string path;
        // A line that is no local file URL, names a drive root, or has a dot segment is dropped
        // silently; the result stays true.
        if (PathOfFileUrl(uri, path) && !IsDriveRootPath(path) && !HasDotSegment(path))
            paths.push_back(std::move(path));
    }
    return true;
}
