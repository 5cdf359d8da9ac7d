/*
 * Reads a compiled help file's table of contents, page links and header records. Open checks that
 * the path is a regular file, loads all its objects into objects_, and then calls
 * ReadSystemRecords; ReadSystemRecords depends on the objects being loaded first because
 * ObjectPath checks stored names against them. ResolveHelpLink turns a link into an absolute path
 * inside the file, and the contents parser, ObjectPath and PageOf all rely on it. All multi-byte
 * numbers in the file are little-endian.
 */
#include "platform/ui/help_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <sys/stat.h>

#include "platform/ui/installed_data.h"

namespace {

// Records of the file's system object that name its main parts.
constexpr unsigned kSystemContentsFile = 0;
constexpr unsigned kSystemDefaultPage = 2;
constexpr unsigned kSystemTitle = 3;

// Little-endian: the byte at at+3 ends up in the top eight bits. The caller must ensure four bytes
// exist from at.
std::uint32_t ReadUint32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Low byte first; the caller ensures two bytes exist.
std::uint16_t ReadUint16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The zero-terminated text at the start of `bytes`, or all of it without a zero.
std::string CString(std::string_view bytes)
{
    return std::string(bytes.substr(0, bytes.find('\0')));
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Only the six listed entities are decoded; any other "&" sequence, such as "&nbsp;", is copied
// unchanged.
std::string DecodeEntities(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&apos;", '\''},
    };
    std::string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                         [&](const auto& e) { return text.substr(i).starts_with(e.first); });
        if (text[i] == '&' && entity != std::end(kEntities)) {
            decoded += entity->second;
            i += entity->first.size();
        } else {
            decoded += text[i++];
        }
    }
    return decoded;
}

// The value of attribute `name` in the inside of a tag, or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name)
{
    // The match is made on a lowercased copy, so `name` must be passed in lowercase, while the
    // value is sliced from the original tag to keep its case. The name only counts when whitespace
    // comes before it, so searching for "name" skips the end of "filename".
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        std::size_t i = at + name.size();
        at = i;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (!starts || i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        // A quote that never closes makes the value run to the end of the tag.
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const std::size_t close = tag.find(tag[i], i + 1);
            return DecodeEntities(tag.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
        }
        const std::size_t end = tag.find_first_of(" \t\r\n", i);
        return DecodeEntities(tag.substr(i, end == std::string_view::npos ? end : end - i));
    }
    return std::nullopt;
}

} // namespace

// A dot is taken as the extension only when it comes after the last slash. For example,
// "/opt/run.exe" becomes "/opt/run.CHM", while "/opt/a.d/run" becomes "/opt/a.d/run.CHM".
std::string HelpFilePathFor(std::string_view executablePath)
{
    std::string path(executablePath);
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path + ".CHM";
}

std::string HelpFilePath()
{
    const std::string executable = ExecutableHostPath();
    if (executable.empty())
        return {};
    const std::string besideUs = HelpFilePathFor(executable);
    // Only the file name, without its folder, is passed on.
    return ProgramDataPathFor(executable, besideUs.substr(besideUs.rfind('/') + 1));
}

std::vector<HelpContentsEntry> ParseHelpContents(std::string_view siteMap)
{
    std::vector<HelpContentsEntry> entries;
    // Counts how deep the current list nesting is. An object inside the first <ul> gets level 0,
    // and the level never goes below zero.
    int lists = 0;
    std::optional<HelpContentsEntry> entry;
    std::size_t at = 0;
    // If a "<" has no closing ">", parsing stops and the entries found so far are returned.
    while ((at = siteMap.find('<', at)) != std::string_view::npos) {
        const std::size_t close = siteMap.find('>', at);
        if (close == std::string_view::npos)
            break;
        const std::string_view tag = siteMap.substr(at + 1, close - at - 1);
        at = close + 1;
        const std::string lower = Lower(tag.substr(0, tag.find_first_of(" \t\r\n")));
        if (lower == "ul") {
            ++lists;
        } else if (lower == "/ul") {
            lists = std::max(lists - 1, 0);
        } else if (lower == "object") {
            // A new <object> throws away any earlier entry that was never closed.
            entry = HelpContentsEntry{{}, {}, std::max(lists - 1, 0)};
        } else if (lower == "param" && entry) {
            const std::string name = Lower(Attribute(tag, "name").value_or(""));
            if (name == "name")
                entry->name = Attribute(tag, "value").value_or("");
            else if (name == "local")
                entry->page = ResolveHelpLink("/", Attribute(tag, "value").value_or(""));
        } else if (lower == "/object" && entry) {
            // Entries without a name are dropped, but an entry without a page is kept.
            if (!entry->name.empty())
                entries.push_back(std::move(*entry));
            entry.reset();
        }
    }
    return entries;
}

std::string ResolveHelpLink(std::string_view fromPage, std::string_view link)
{
    // Text after "#" or "?" is dropped. For example, "../img/b.htm#top" from "/html/a.htm" becomes
    // "/html/../img/b.htm" and then resolves to "/img/b.htm".
    std::string target(link.substr(0, link.find_first_of("#?")));
    std::replace(target.begin(), target.end(), '\\', '/');
    // A link into a help file names the page after "::"; only this file's pages count.
    if (const std::size_t pages = target.find("::"); pages != std::string::npos)
        target.erase(0, pages + 2);
    else if (const std::size_t colon = target.find(':'); colon != std::string::npos && colon < target.find('/'))
        return {};
    // An empty link, for example one that was only "#top", points back to the page it came from.
    if (target.empty())
        return std::string(fromPage);
    // If fromPage contains no slash, rfind plus one gives zero, so the link is used as it is.
    if (target[0] != '/')
        target = std::string(fromPage.substr(0, fromPage.rfind('/') + 1)) + target;

    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= target.size()) {
        const std::size_t end = std::min(target.find('/', start), target.size());
        const std::string segment = target.substr(start, end - start);
        if (segment == "..") {
            // A ".." that would climb above the root makes the whole link invalid.
            if (segments.empty())
                return {};
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& segment : segments)
        path += "/" + segment;
    return path.empty() ? "/" : path;
}

std::unique_ptr<HelpFile> HelpFile::Open(const std::string& hostPath)
{
    // Only a regular file is opened: a pipe or device put in its place would block or
    // never end.
    struct stat status {};
    if (hostPath.empty() || stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    std::optional<HelpObjects> objects = ReadHelpObjects(hostPath);
    if (!objects)
        return nullptr;
    // ReadSystemRecords must run after objects_ has been filled.
    std::unique_ptr<HelpFile> help(new HelpFile(std::move(*objects)));
    help->ReadSystemRecords();
    return help;
}

HelpFile::HelpFile(HelpObjects objects) : objects_(std::move(objects))
{
}

std::optional<std::string> HelpFile::Read(const std::string& path) const
{
    // The key is built with HelpObjectKey on lookup as well, so the path form a caller uses only
    // has to produce the same key. The content is returned by value.
    const auto found = objects_.find(HelpObjectKey(path));
    if (found == objects_.end())
        return std::nullopt;
    return found->second;
}

bool HelpFile::Exists(const std::string& path) const
{
    return objects_.contains(HelpObjectKey(path));
}

void HelpFile::ReadSystemRecords()
{
    // If the file has no #SYSTEM object, the string is empty, the loop never runs, and all three
    // fields stay empty.
    const std::string system = Read("/#SYSTEM").value_or("");
    // A version number, then records of a code, a length and that many bytes.
    std::size_t at = 4;
    while (at + 4 <= system.size()) {
        const unsigned code = ReadUint16(system, at);
        const std::size_t length = ReadUint16(system, at + 2);
        at += 4;
        // A record whose length goes past the end stops the scan, and records read before it are
        // kept.
        if (length > system.size() - at)
            break;
        const std::string text = CString(std::string_view(system).substr(at, length));
        // If a code appears more than once, the later record replaces the earlier one.
        if (code == kSystemContentsFile)
            contentsFile_ = ObjectPath(text);
        else if (code == kSystemDefaultPage)
            defaultPage_ = ObjectPath(text);
        else if (code == kSystemTitle)
            title_ = text;
        at += length;
    }
}

std::string HelpFile::ObjectPath(std::string_view stored) const
{
    // A stored name that resolves to nothing, such as an external link, returns empty at once.
    const std::string path = ResolveHelpLink("/", stored);
    if (path.empty() || Exists(path))
        return path;
    // Some compilers store a page with the folder it was compiled in before it: the page
    // is the longest tail of that name that the file holds.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (Exists(path.substr(slash)))
            return path.substr(slash);
    return {};
}

// The first pair that matches the context decides the result. An offset outside the string table
// returns empty rather than searching further.
std::string HelpFile::PageOf(DWORD context) const
{
    // Pairs of a context number and an offset into the string table, after their length.
    const std::string map = Read("/#IVB").value_or("");
    const std::string strings = Read("/#STRINGS").value_or("");
    if (map.size() < 4)
        return {};
    // The stated length is limited to the bytes actually present. For example, a length of 16
    // gives pairs at offsets 4 and 12; offset 20 fails the test 20 + 8 <= 20.
    const std::size_t length = std::min<std::size_t>(ReadUint32(map, 0), map.size() - 4);
    for (std::size_t at = 4; at + 8 <= 4 + length; at += 8) {
        if (ReadUint32(map, at) != context)
            continue;
        const std::uint32_t offset = ReadUint32(map, at + 4);
        if (offset >= strings.size())
            return {};
        return ObjectPath(CString(std::string_view(strings).substr(offset)));
    }
    return {};
}
