/*
 * Turns Windows-form paths into resolved absolute ones, and local ones into host paths.
 * ResolveWindowsPath picks a base: a UNC root, a drive root, the current folder, or the current
 * folder's root. It then folds "." and ".." from both the base and the rest onto a root that ".."
 * cannot climb above. ResolvePath adds the drive table: a mapped drive becomes a UNC path on its
 * share, an unmounted drive fails, and a local path is joined name by name onto the drive's host
 * root after each name is checked and encoded. The current folder is process-wide state under a
 * mutex. It is filled from getcwd on first use and replaced only by SetCurrentDirectoryW.
 */
#include "windows_path.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "drive_table.h"
#include "errors.h"
#include "files.h"
#include "host_path.h"
#include "platform/base/name_compare.h"
#include "platform/base/path_forms.h"
#include "threads.h"

namespace {

// Counted in bytes of the encoded host name, not in UTF-16 units of the Windows name.
constexpr std::size_t hostNameMax = 255;

// Guards currentFolder only while it is read or replaced, never across a whole resolution.
std::mutex currentFolderLock;
std::u16string currentFolder; // resolved form; empty until first asked

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

std::u16string InitialFolder()
{
    char buffer[PATH_MAX];
    std::u16string folder;
    // Uses the host's working directory when a drive covers it; otherwise it falls back to the
    // first drive's root, or to "C:\" when there are no drives.
    if (::getcwd(buffer, sizeof buffer) && FromHostPath(buffer, folder))
        return folder;
    const std::vector<Drive> drives = ListDrives();
    return std::u16string(1, drives.empty() ? u'C' : drives.front().letter) + u":\\";
}

std::u16string CurrentFolder()
{
    std::lock_guard lock(currentFolderLock);
    if (currentFolder.empty())
        currentFolder = InitialFolder();
    // Returns a copy, so callers keep using it after the lock is released.
    return currentFolder;
}

// For a path that does not start with two separators, the length assumes the "X:\" form and is not
// checked. For a UNC path, "\\srv\share\dir" scans past "srv\" to index 6 and past "share\" to
// index 12, giving the root "\\srv\share\". "\\srv" alone gives 5.
std::size_t RootLength(std::u16string_view absolute)
{
    if (absolute.size() >= 2 && IsSeparator(absolute[0]) && IsSeparator(absolute[1])) {
        // \\server\share\ -- the share belongs to the root, and so does the server alone.
        std::size_t i = 2;
        for (int part = 0; part < 2 && i < absolute.size(); ++part) {
            while (i < absolute.size() && !IsSeparator(absolute[i]))
                ++i;
            if (i < absolute.size())
                ++i;
        }
        return i;
    }
    return 3; // "C:\"
}

// Appends the components of `rest` to `out`, folding "." and ".." and empty components.
void AppendFolded(std::u16string& out, std::size_t rootLength, std::u16string_view rest)
{
    // Repeated separators produce empty parts, which are skipped, so the output keeps single
    // backslashes.
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsSeparator(rest[i]))
            ++i;
        std::size_t end = i;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::u16string_view part = rest.substr(i, end - i);
        i = end;
        if (part.empty() || part == u".")
            continue;
        if (part == u"..") {
            // ".." never cuts into the root. With a root length of 3, "C:\a\b" becomes "C:\a", and
            // a second ".." finds the backslash at index 2, below the root, so the result stays
            // "C:\".
            if (out.size() > rootLength) {
                const std::size_t cut = out.find_last_of(u'\\');
                out.resize(cut < rootLength ? rootLength : cut);
            }
            continue;
        }
        // The root already ends with a backslash, so a separator is added only after a name.
        if (out.size() > rootLength)
            out += u'\\';
        out += part;
    }
}

} // namespace

bool IsForbiddenInName(char16_t c)
{
    return c < 0x20 || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == u':';
}

std::u16string_view WindowsPath::Name() const
{
    // Every root ends with a backslash, so any non-root text has a backslash before its last name.
    if (IsRoot())
        return {};
    const std::size_t cut = text.find_last_of(u'\\');
    return std::u16string_view(text).substr(cut + 1);
}

bool ResolveWindowsPath(std::u16string_view path, WindowsPath& resolved)
{
    // The empty path is refused before anything else, because later branches read path[0].
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Long-path prefixes name the same places as the plain forms.
    if (path.substr(0, 8) == u"\\\\?\\UNC\\") {
        // "\\?\UNC\srv\share" becomes "\\srv\share" and is resolved again. This check must come
        // first, since that form also starts with "\\?\".
        std::u16string plain = u"\\\\" + std::u16string(path.substr(8));
        return ResolveWindowsPath(plain, resolved);
    }
    if (path.substr(0, 4) == u"\\\\?\\")
        path.remove_prefix(4);

    std::u16string base;
    std::u16string_view rest;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const std::size_t root = RootLength(path);
        base.assign(path.substr(0, root));
        for (char16_t& c : base)
            if (c == u'/')
                c = u'\\';
        base = WithTrailingBackslash(std::move(base));
        if (base.size() <= 3) { // "\\" or "\\\" without a server name
            SetLastError(ERROR_BAD_NETPATH);
            return false;
        }
        rest = path.substr(root);
        resolved.unc = true;
    } else if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == u':') {
        // Upper-casing makes "d:" and "D:" the same drive and lets the current folder's letter be
        // compared with it.
        const char16_t letter = UpperAsciiCase(path[0]);
        base = std::u16string(1, letter) + u":\\";
        rest = path.substr(2);
        if (!rest.empty() && !IsSeparator(rest[0])) {
            // "D:name" is relative to the current folder when that is on D:, else to D:'s
            // root. A bare "D:" is the drive itself: the program lists drives that way.
            const std::u16string current = CurrentFolder();
            if (!current.empty() && current[0] == letter)
                base = current;
        }
        resolved.unc = false;
    } else {
        const std::u16string current = CurrentFolder();
        const std::size_t currentRoot = RootLength(current);
        // A path that starts with one separator goes from the current folder's root: with
        // "D:\work" as the current folder, "\tmp" gives "D:\tmp", while "tmp" gives "D:\work\tmp".
        base = IsSeparator(path[0]) ? current.substr(0, currentRoot) : current;
        rest = path;
        // The UNC flag follows the current folder, because the path is relative to it.
        resolved.unc = current.size() >= 2 && current[0] == u'\\';
    }
    resolved.rootLength = RootLength(base);
    resolved.text = base.substr(0, resolved.rootLength);
    // The base's names are folded too, so a base taken from the current folder is normalised the
    // same way. With "C:\a\b" as the current folder, "..\c" gives "C:\a\c".
    AppendFolded(resolved.text, resolved.rootLength, std::u16string_view(base).substr(resolved.rootLength));
    AppendFolded(resolved.text, resolved.rootLength, rest);
    return true;
}

bool ResolvePath(std::u16string_view path, ResolvedPath& resolved)
{
    WaitAtPauseGate();
    if (!ResolveWindowsPath(path, resolved.windows))
        return false;
    if (resolved.unc())
        return true;
    Drive drive;
    // Non-UNC text always starts with "X:\", so its first character is the drive letter.
    if (!FindDrive(resolved.windows.text[0], drive)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (!drive.networkRoot.empty()) {
        // A mapped drive's paths are its share's: S:\dir is \\server\share\dir.
        WindowsPath& windows = resolved.windows;
        // With a network root of "\\srv\share" (11 characters), "S:\dir" becomes "\\srv\share\dir"
        // with a root length of 12, which matches RootLength on that text.
        windows.text = drive.networkRoot + u'\\' + windows.text.substr(windows.rootLength);
        windows.rootLength = drive.networkRoot.size() + 1;
        windows.unc = true;
        return true;
    }
    if (!drive.mounted) {
        // A drive whose file system is not mounted has no folder: its paths lead nowhere
        // until it is, rather than into the folder an empty root would make of them.
        SetLastError(ERROR_NOT_READY);
        return false;
    }
    std::string& host = resolved.host;
    host = drive.hostRoot;
    const std::u16string_view rest = std::u16string_view(resolved.windows.text).substr(resolved.windows.rootLength);
    std::size_t i = 0;
    while (i < rest.size()) {
        std::size_t end = rest.find(u'\\', i);
        if (end == std::u16string_view::npos)
            end = rest.size();
        const std::u16string_view name = rest.substr(i, end - i);
        // Each name is checked on its own; folding has already removed any empty names.
        for (char16_t c : name)
            if (IsForbiddenInName(c)) {
                SetLastError(ERROR_INVALID_NAME);
                return false;
            }
        const std::string hostName = EncodeHostName(name);
        // The limit applies to each name after encoding, because the host limits the bytes of each
        // name.
        if (hostName.size() > hostNameMax) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        // Avoids a doubled slash when the host root is "/" or already ends with a slash.
        if (host.back() != '/')
            host += '/';
        host += hostName;
        // Skips the backslash. After the last name, `end` equals the size, so the loop stops.
        i = end + 1;
    }
    // PATH_MAX includes the terminator, hence the >= comparison.
    if (host.size() >= PATH_MAX) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return true;
}

bool ResolvePath(LPCWSTR path, ResolvedPath& resolved)
{
    // A null pointer is a parameter error, unlike an empty path, which ResolveWindowsPath reports
    // as ERROR_PATH_NOT_FOUND.
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return ResolvePath(std::u16string_view(path), resolved);
}

bool ToHostPath(std::u16string_view windowsPath, std::string& hostPath)
{
    ResolvedPath resolved;
    if (!ResolvePath(windowsPath, resolved))
        return false;
    // A UNC result, including one from a mapped drive, has no host form.
    if (resolved.unc()) {
        SetLastError(ERROR_BAD_NETPATH);
        return false;
    }
    hostPath = std::move(resolved.host);
    return true;
}

bool FromHostPath(std::string_view hostPath, std::u16string& windowsPath)
{
    Drive drive;
    std::size_t rootLength = 0;
    // Only absolute host paths under some drive's host root map back. rootLength is the length of
    // the matched host root within hostPath.
    if (hostPath.empty() || hostPath[0] != '/' || !FindDriveForHostPath(hostPath, drive, rootLength))
        return false;
    windowsPath = std::u16string(1, drive.letter) + u":\\";
    const std::size_t rootSize = windowsPath.size();
    std::string_view rest = hostPath.substr(rootLength);
    while (!rest.empty()) {
        while (!rest.empty() && rest[0] == '/')
            rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find('/'), rest.size());
        // After the leading slashes are stripped, an empty rest makes find return npos and min
        // return 0, which ends the loop on a trailing slash.
        if (end == 0)
            break;
        if (windowsPath.size() > rootSize)
            windowsPath += u'\\';
        windowsPath += DecodeHostName(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return true;
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer)
{
    const std::u16string folder = CurrentFolder();
    // Follows the Windows buffer convention: when the buffer is too small, the result is the size
    // needed including the terminator; on success it is the length without it. For "C:\work", a
    // size of 7 returns 8, and a size of 8 copies the text and returns 7.
    if (buffer == nullptr || folder.size() >= size)
        return static_cast<DWORD>(folder.size() + 1);
    std::memcpy(buffer, folder.c_str(), (folder.size() + 1) * sizeof(char16_t));
    return static_cast<DWORD>(folder.size());
}

BOOL SetCurrentDirectoryW(LPCWSTR path)
{
    ResolvedPath resolved;
    if (!ResolvePath(path, resolved))
        return FALSE;
    // GetFileAttributesW sets the last error when the path does not exist. A mapped drive's folder
    // is tested, and later stored, in its UNC form.
    const DWORD attributes = GetFileAttributesW(resolved.windows.text.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    std::lock_guard lock(currentFolderLock);
    currentFolder = resolved.windows.text;
    return TRUE;
}

DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* filePart)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowsPath resolved;
    // Only the textual form is resolved, without the drive table, so a mapped drive keeps its
    // letter and an unknown drive still resolves.
    if (!ResolveWindowsPath(path, resolved))
        return 0;
    const std::u16string_view original(path);
    // A trailing separator stays: it says the caller means a folder, and there is no file part.
    const bool trailing = !original.empty() && IsSeparator(original.back()) && !resolved.IsRoot();
    std::u16string text = resolved.text;
    if (trailing)
        text += u'\\';
    if (buffer == nullptr || text.size() >= size)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    if (filePart)
        *filePart = trailing || resolved.IsRoot() ? nullptr : buffer + text.find_last_of(u'\\') + 1;
    return static_cast<DWORD>(text.size());
}
