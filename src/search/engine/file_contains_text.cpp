#include "search/engine/file_contains_text.h"

#include "platform/kernel/folder_scan.h"
#include "search/engine/text_lines.h"

namespace {

// The walk reads only files listed at 1 MiB or less; a file that grows while it is read
// is read no further than this, so one busy log file cannot exhaust memory.
constexpr std::size_t kReadLimit = 64u << 20;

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
