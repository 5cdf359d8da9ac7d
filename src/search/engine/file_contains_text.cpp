#include "search/engine/file_contains_text.h"

#include <algorithm>

#include "platform/kernel/files.h"
#include "platform/kernel/folder_scan.h"
#include "search/engine/text_lines.h"

namespace {

// The walk reads only files listed at 1 MiB or less; a file that grows while it is read
// is read no further than this, so one busy log file cannot exhaust memory.
constexpr std::size_t kReadLimit = 64u << 20;
constexpr std::size_t kReadBlock = 1u << 20;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle(handle) {}
    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE handle;
};

} // namespace

ContentSearcher::ContentSearcher(std::u16string_view loweredText)
{
    std::string bytes;
    bytes.reserve(loweredText.size());
    for (char16_t c : loweredText) {
        if (c > 0xFF || c == u'\n')
            return;
        bytes.push_back(static_cast<char>(c));
    }
    search.emplace(std::move(bytes));
}

bool ContentSearcher::FileContains(const std::u16string& path)
{
    if (!search)
        return false;
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE)
        return false;

    std::size_t size = 0;
    for (;;) {
        if (buffer.size() < size + kReadBlock)
            buffer.resize(size + kReadBlock);
        const std::size_t room = std::min(buffer.size() - size, kReadLimit - size);
        DWORD read = 0;
        if (!ReadFile(file.handle, buffer.data() + size, static_cast<DWORD>(room), &read, nullptr) || read == 0)
            break;
        size += read;
        if (size >= kReadLimit)
            break;
    }

    return BytesContain(buffer.data(), size);
}

bool ContentSearcher::EntryContains(FolderScan& scan)
{
    std::size_t size = 0;
    return search && scan.ReadContents(buffer, kReadLimit, size) && BytesContain(buffer.data(), size);
}

bool ContentSearcher::BytesContain(unsigned char* data, std::size_t size) const
{
    if (!search)
        return false;
    const std::size_t textSize = ToTextLines(data, size);
    // Every line holds the empty text, so it is found as soon as there is a line.
    if (search->Needle().empty())
        return textSize > 0;
    return search->FoundIn(data, textSize);
}

bool FileContainsText(const std::u16string& path, std::u16string_view loweredText)
{
    return ContentSearcher(loweredText).FileContains(path);
}
