#include "settings_files.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "platform/base/hex_digit.h"
#include "platform/kernel/atomic_file.h"
#include "platform/kernel/files.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/module.h"
#include "platform/kernel/stale_temporaries.h"

namespace {

constexpr std::u16string_view kSettingsFile = u"settings";
constexpr std::u16string_view kRecentFile = u"recently-used";
constexpr std::u16string_view kBookmarksFile = u"bookmarks";

constexpr char16_t kEscape = u'?';
constexpr int kEscapeDigits = 4;

std::u16string PathOf(const AppState& state, std::u16string_view name)
{
    std::u16string path = state.programFolder;
    path += name;
    return path;
}

// --- Reading -------------------------------------------------------------------------

std::optional<std::string> ReadWholeFile(const std::u16string& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[16384];
    DWORD read = 0;
    bool ok;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

// The file's lines as ISO 8859-1 text; nothing when it cannot be read.
std::optional<std::vector<std::u16string>> ReadLines(const std::u16string& path)
{
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes->size() : end + 1;
        if (end == std::string::npos)
            end = bytes->size();
        else if (end > start && (*bytes)[end - 1] == '\r')
            --end;
        std::u16string line(end - start, u'\0');
        std::transform(bytes->begin() + static_cast<std::ptrdiff_t>(start),
                       bytes->begin() + static_cast<std::ptrdiff_t>(end), line.begin(),
                       [](char byte) { return static_cast<char16_t>(static_cast<unsigned char>(byte)); });
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

bool IsScanSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// One integer as the run-time library's "%d" and _wtoi read it: white space, an optional
// sign, decimal digits. A value beyond int is clamped. False, with `pos` unchanged, when
// no digit follows.
bool ScanInt(std::u16string_view text, std::size_t& pos, int& value)
{
    std::size_t at = pos;
    while (at < text.size() && IsScanSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    const std::size_t digitsStart = at;
    long long magnitude = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        magnitude = std::min(magnitude * 10 + (text[at] - u'0'), static_cast<long long>(INT_MAX) + 1);
        ++at;
    }
    if (at == digitsStart)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int>(std::clamp(signedValue, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    pos = at;
    return true;
}

// The code unit of an escape at `at`, or nothing when the text there is not one.
std::optional<char16_t> EscapedUnit(std::u16string_view text, std::size_t at)
{
    if (text[at] != kEscape || text.size() - at <= kEscapeDigits)
        return std::nullopt;
    unsigned value = 0;
    for (int i = 1; i <= kEscapeDigits; ++i) {
        const int digit = HexDigitValue(text[at + static_cast<std::size_t>(i)]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    if (value <= 0xFF)
        return std::nullopt;
    return static_cast<char16_t>(value);
}

std::u16string UnescapePath(std::u16string_view text)
{
    std::u16string path;
    path.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (std::optional<char16_t> unit = EscapedUnit(text, at)) {
            path += *unit;
            at += 1 + kEscapeDigits;
        } else {
            path += text[at++];
        }
    }
    return path;
}

// "%d;%s": the kind is read from the start of the line, the path is everything from the
// third character on, whatever the first two are. That reading matches what this program
// writes, whose place kinds are one digit; a line of any other kind (hand-edited, or an
// empty line) gives nothing, since a longer kind would be written back with part of
// itself prepended to its path and the line would grow at every save.
std::optional<Location> ParseLocationLine(std::u16string_view line)
{
    int kind = 0;
    std::size_t pos = 0;
    ScanInt(line, pos, kind);
    if (!IsPlaceKind(static_cast<LocationKind>(kind)))
        return std::nullopt;
    const std::u16string_view path = line.size() > 2 ? line.substr(2) : std::u16string_view();
    return Location(static_cast<LocationKind>(kind), UnescapePath(path), -1);
}

void ParseSettingsLine(std::u16string_view line, AppState& state)
{
    // Numbers 5 to 11 start at the flag defaults, so a scan that stops early keeps them.
    int numbers[11] = {static_cast<int>(state.viewMode),
                       state.windowWidth,
                       state.windowHeight,
                       state.treeWidth,
                       state.showHiddenFiles.load(),
                       state.autoExpandTree,
                       state.openInNewWindow,
                       state.sizesInBytes.load(),
                       state.classicAddressBar,
                       state.showExtensionAsType.load(),
                       state.deleteToTrash};
    std::size_t pos = 0;
    for (int& number : numbers) {
        if (!ScanInt(line, pos, number))
            break;
    }
    state.viewMode = static_cast<ViewMode>(numbers[0]);
    state.windowWidth = numbers[1];
    state.windowHeight = numbers[2];
    state.treeWidth = numbers[3];
    state.showHiddenFiles = numbers[4] != 0;
    state.autoExpandTree = numbers[5] != 0;
    state.openInNewWindow = numbers[6] != 0;
    state.sizesInBytes = numbers[7] != 0;
    state.classicAddressBar = numbers[8] != 0;
    state.showExtensionAsType = numbers[9] != 0;
    state.deleteToTrash = numbers[10] != 0;
}

// --- Writing -------------------------------------------------------------------------

void AppendEscapedPath(std::u16string_view path, std::string& bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char16_t c : path) {
        if (c <= 0xFF) {
            bytes += static_cast<char>(c);
            continue;
        }
        bytes += static_cast<char>(kEscape);
        for (int shift = 12; shift >= 0; shift -= 4)
            bytes += kHex[(c >> shift) & 0xF];
    }
}

std::string SettingsText(const AppState& state)
{
    const int numbers[10] = {static_cast<int>(state.viewMode),
                             state.windowWidth,
                             state.windowHeight,
                             state.treeWidth,
                             state.showHiddenFiles.load() ? 1 : 0,
                             state.autoExpandTree ? 1 : 0,
                             state.openInNewWindow ? 1 : 0,
                             state.sizesInBytes.load() ? 1 : 0,
                             state.classicAddressBar ? 1 : 0,
                             state.showExtensionAsType.load() ? 1 : 0};
    std::string text;
    for (const int number : numbers) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(number);
    }
    // The eleventh number only when it is on, so that a file written with it off reads the
    // same everywhere a ten-number line is expected.
    if (state.deleteToTrash)
        text += " 1";
    text += "\r\n";
    return text;
}

std::string LocationsText(const std::vector<Location>& locations, std::size_t limit)
{
    std::string text;
    const std::size_t count = std::min(locations.size(), limit);
    for (std::size_t i = 0; i < count; ++i) {
        text += std::to_string(static_cast<int>(locations[i].kind));
        text += ';';
        AppendEscapedPath(locations[i].path, text);
        text += "\r\n";
    }
    return text;
}

// The program folder is a Windows path like any other, found through the drive table.
bool ReplaceFileContents(const std::u16string& path, const std::string& bytes)
{
    std::string hostPath;
    return ToHostPath(path, hostPath) && ReplaceFileAtomically(hostPath, bytes, 0666) != FALSE;
}

} // namespace

std::u16string ProgramFolderOf(std::u16string_view modulePath)
{
    const std::size_t lastBackslash = modulePath.rfind(u'\\');
    if (lastBackslash == std::u16string_view::npos)
        return {};
    return std::u16string(modulePath.substr(0, lastBackslash + 1));
}

std::u16string FindProgramFolder()
{
    // Far longer than any installation path; the layer truncates rather than fails.
    std::vector<WCHAR> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return ProgramFolderOf(std::u16string_view(buffer.data(), length));
}

std::u16string SettingsFolderFor(std::u16string_view programFolder)
{
    std::u16string own;
    const bool keepsOwnFiles = FolderIsWritable(programFolder) && !IsSystemProgramFolder(programFolder);
    if (keepsOwnFiles || !UserConfigFolder(own))
        return std::u16string(programFolder);
    return own;
}

void ReadSettingsFiles(AppState& state)
{
    // A save cut short by a kill leaves its hidden temporary beside the files, for good
    // unless the next start removes it.
    if (std::string host; ToHostPath(state.programFolder, host))
        RemoveStaleTemporaries(host);
    ResetSettings(state);
    state.recentLocations.clear();
    state.bookmarkList.clear();

    if (auto lines = ReadLines(PathOf(state, kSettingsFile)); lines && !lines->empty())
        ParseSettingsLine(lines->front(), state);

    if (auto lines = ReadLines(PathOf(state, kRecentFile))) {
        for (const std::u16string& line : *lines) {
            if (state.recentLocations.size() >= kMaxRecentLocations)
                break;
            if (std::optional<Location> place = ParseLocationLine(line))
                state.recentLocations.push_back(std::move(*place));
        }
    }

    if (auto lines = ReadLines(PathOf(state, kBookmarksFile))) {
        for (const std::u16string& line : *lines)
            if (std::optional<Location> place = ParseLocationLine(line))
                state.bookmarkList.push_back(std::move(*place));
    }
}

void WriteSettingsFiles(const AppState& state)
{
    ReplaceFileContents(PathOf(state, kSettingsFile), SettingsText(state));
    ReplaceFileContents(PathOf(state, kRecentFile), LocationsText(state.recentLocations, kMaxRecentLocations));
    ReplaceFileContents(PathOf(state, kBookmarksFile), LocationsText(state.bookmarkList, state.bookmarkList.size()));
}
