// The content test: does some line of a file contain a text?
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/engine/folded_search.h"

class FolderScan;

// Tests many files against one text, reusing its read buffer between files.
class ContentSearcher {
public:
    // `loweredText` has had A-Z lowered already.
    explicit ContentSearcher(std::u16string_view loweredText);

    // True when some line (text_lines.h) of the file a folder scan stands on contains the
    // text, A-Z folded. A file that cannot be opened does not; a read that fails ends the
    // file where it failed.
    bool EntryContains(FolderScan& scan);

    // The same test on a file's bytes already in memory; `data` is rewritten in place.
    bool BytesContain(unsigned char* data, std::size_t size) const;

private:
    // Empty when no line can ever hold the text: a line is made of characters 0 to 255
    // and never holds a line feed.
    std::optional<FoldedSearch> search;
    std::vector<unsigned char> buffer;
};
