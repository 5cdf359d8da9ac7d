// FindFirstFileW / FindNextFileW / FindClose.
//
// Listing a folder is the hot path of the program: one getdents64 per batch of entries,
// one statx per entry, names decoded straight into the caller's record, and no heap
// allocation per entry.
#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "errors.h"
#include "file_info.h"
#include "files.h"
#include "folder_names.h"
#include "handle_table.h"
#include "host_errors.h"
#include "host_name_codec.h"
#include "platform/base/name_compare.h"
#include "platform/net/net_seam.h"
#include "threads.h"
#include "windows_path.h"

namespace {

bool HasWildcards(std::u16string_view pattern)
{
    return pattern.find_first_of(u"*?") != std::u16string_view::npos;
}

// `*` matches any run, `?` one character, letters A to Z ignoring case; "*.*" matches
// every name, with or without a dot, as on Windows.
class NamePattern {
public:
    explicit NamePattern(std::u16string_view pattern) : text(pattern), matchesAll(pattern == u"*" || pattern == u"*.*")
    {
    }

    bool Matches(std::u16string_view name) const { return matchesAll || Glob(text, name); }

private:
    static bool Glob(std::u16string_view pattern, std::u16string_view name)
    {
        std::size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
        while (n < name.size()) {
            if (p < pattern.size() && (pattern[p] == u'?' || FoldAsciiCase(pattern[p]) == FoldAsciiCase(name[n]))) {
                ++p;
                ++n;
            } else if (p < pattern.size() && pattern[p] == u'*') {
                starP = p++;
                starN = n;
            } else if (starP != std::u16string_view::npos) {
                p = starP + 1;
                n = ++starN;
            } else {
                return false;
            }
        }
        while (p < pattern.size() && (pattern[p] == u'*' || (pattern[p] == u'.' && p + 1 == pattern.size())))
            ++p;
        return p == pattern.size();
    }

    std::u16string text;
    bool matchesAll;
};

class FindObject : public KernelObject {
public:
    // Fills the next matching entry; false with the last error set when there is none.
    virtual bool Next(WIN32_FIND_DATAW& data) = 0;
};

// Entries gathered up front: a single item.
class ListedFind final : public FindObject {
public:
    explicit ListedFind(std::vector<WIN32_FIND_DATAW> entries) : entries(std::move(entries)) {}

    bool Next(WIN32_FIND_DATAW& data) override
    {
        if (next == entries.size()) {
            SetLastError(ERROR_NO_MORE_FILES);
            return false;
        }
        data = entries[next++];
        return true;
    }

private:
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

class FolderFind final : public FindObject {
public:
    FolderFind(int dirFd, std::u16string_view pattern, bool withDots)
        : dirFd(dirFd),
          names(dirFd),
          pattern(pattern),
          dotsLeft(withDots ? 2 : 0)
    {
    }
    ~FolderFind() override { ::close(dirFd); }

    bool Next(WIN32_FIND_DATAW& data) override
    {
        if (dotsLeft == 2) {
            dotsLeft = 1;
            if (Fill(".", data))
                return true;
        }
        if (dotsLeft == 1) {
            dotsLeft = 0;
            if (Fill("..", data))
                return true;
        }
        while (const char* name = names.Next())
            if (Fill(name, data))
                return true;
        return false;
    }

private:
    // Decodes and matches the name, then reads the item; false for a name that does not
    // match or an item that vanished since the folder was read.
    bool Fill(const char* name, WIN32_FIND_DATAW& data)
    {
        const std::string_view hostName(name);
        const std::size_t length = DecodeHostNameInto(hostName, data.cFileName, MAX_PATH);
        if (!pattern.Matches(std::u16string_view(data.cFileName, std::min<std::size_t>(length, MAX_PATH - 1))))
            return false;
        struct statx item {};
        bool linkToFolder = false;
        if (hostName == ".") {
            if (::statx(dirFd, "", AT_EMPTY_PATH, itemStatxMask, &item) != 0)
                return false;
        } else if (StatItem(dirFd, name, item, linkToFolder) != 0) {
            return false;
        }
        FillFindData(item, linkToFolder, hostName, data);
        return true;
    }

    int dirFd;
    FolderNames names;
    NamePattern pattern;
    int dotsLeft;
};

void FillFromNetEntry(const NetEntry& entry, WIN32_FIND_DATAW& data)
{
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = entry.attributes;
    data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.size);
    data.ftCreationTime = entry.creationTime;
    data.ftLastAccessTime = entry.lastAccessTime;
    data.ftLastWriteTime = entry.lastWriteTime;
    const std::size_t length = std::min<std::size_t>(entry.name.size(), MAX_PATH - 1);
    std::copy_n(entry.name.data(), length, data.cFileName);
    data.cFileName[length] = u'\0';
}

// A network folder, read whole by the backend; each entry becomes a find record only when
// asked for, as a folder of thousands would otherwise need megabytes of them at once.
class NetFolderFind final : public FindObject {
public:
    NetFolderFind(std::vector<NetEntry> entries, std::u16string_view pattern)
        : entries(std::move(entries)),
          pattern(pattern)
    {
    }

    bool Next(WIN32_FIND_DATAW& data) override
    {
        for (; dotsLeft > 0; --dotsLeft) {
            const char16_t* dots = dotsLeft == 2 ? u"." : u"..";
            if (pattern.Matches(dots)) {
                data = WIN32_FIND_DATAW{};
                data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
                std::char_traits<char16_t>::copy(data.cFileName, dots, std::char_traits<char16_t>::length(dots) + 1);
                --dotsLeft;
                return true;
            }
        }
        while (next < entries.size()) {
            const NetEntry& entry = entries[next++];
            if (pattern.Matches(entry.name)) {
                FillFromNetEntry(entry, data);
                return true;
            }
        }
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }

private:
    std::vector<NetEntry> entries;
    NamePattern pattern;
    std::size_t next = 0;
    int dotsLeft = 2;
};

HANDLE Opened(std::unique_ptr<FindObject> find, WIN32_FIND_DATAW* data)
{
    if (!find->Next(*data)) {
        // No first entry: an empty drive root or a pattern that matches nothing.
        if (GetLastError() == ERROR_NO_MORE_FILES)
            SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return AddHandle(std::move(find));
}

HANDLE FindOneItem(std::u16string_view path, WIN32_FIND_DATAW* data)
{
    ResolvedPath item;
    if (!ResolvePath(path, item))
        return INVALID_HANDLE_VALUE;
    if (item.windows.IsRoot()) { // a root is not an entry of any folder
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    WIN32_FIND_DATAW entry;
    if (item.unc()) {
        NetEntry netEntry;
        if (const DWORD error = CurrentNetBackend()->GetEntry(item.windows.text, netEntry); error != ERROR_SUCCESS) {
            SetLastError(error);
            return INVALID_HANDLE_VALUE;
        }
        FillFromNetEntry(netEntry, entry);
    } else {
        struct statx stat {};
        bool linkToFolder = false;
        if (const int error = StatItem(AT_FDCWD, item.host.c_str(), stat, linkToFolder); error != 0) {
            FailWithErrno(error, item.host);
            return INVALID_HANDLE_VALUE;
        }
        const std::string_view hostName = std::string_view(item.host).substr(item.host.find_last_of('/') + 1);
        FillFindData(stat, linkToFolder, hostName, entry);
        DecodeHostNameInto(hostName, entry.cFileName, MAX_PATH);
    }
    std::vector<WIN32_FIND_DATAW> entries{entry};
    return Opened(std::make_unique<ListedFind>(std::move(entries)), data);
}

// Whether a name a server sent is one item of the folder listed. A name with a
// separator, or a dot name, would reach another folder once it is joined to a path, here
// or in the local folder that a copy from the share writes to; such an entry is left out
// whatever the server or its client library let through.
bool IsOneItemName(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/") == std::u16string_view::npos &&
           name.find(u'\0') == std::u16string_view::npos;
}

HANDLE FindInNetFolder(const WindowsPath& folder, std::u16string_view pattern, WIN32_FIND_DATAW* data)
{
    std::vector<NetEntry> entries;
    if (const DWORD error = CurrentNetBackend()->ListFolder(folder.text, entries); error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    std::erase_if(entries, [](const NetEntry& entry) { return !IsOneItemName(entry.name); });
    return Opened(std::make_unique<NetFolderFind>(std::move(entries), pattern), data);
}

} // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data)
{
    if (pattern == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::u16string_view text(pattern);
    std::size_t cut = text.find_last_of(u"\\/");
    if (cut == std::u16string_view::npos && text.size() >= 2 && text[1] == u':')
        cut = 1; // "C:*.*"
    const std::u16string_view name = cut == std::u16string_view::npos ? text : text.substr(cut + 1);
    if (name.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (!HasWildcards(name))
        return FindOneItem(text, data);

    std::u16string folderText(cut == std::u16string_view::npos ? std::u16string_view(u".") : text.substr(0, cut + 1));
    ResolvedPath folder;
    if (!ResolvePath(folderText, folder))
        return INVALID_HANDLE_VALUE;
    if (folder.unc())
        return FindInNetFolder(folder.windows, name, data);
    const int dirFd = ::open(folder.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        // A missing or unusable folder is a bad path, whatever the name pattern.
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    return Opened(std::make_unique<FolderFind>(dirFd, name, !folder.windows.IsRoot()), data);
}

BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data)
{
    WaitAtPauseGate();
    auto* object = LookUpHandleAs<FindObject>(find);
    if (!object)
        return FALSE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return object->Next(*data) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE find)
{
    return RemoveHandleOf<FindObject>(find) ? TRUE : FALSE;
}
