// Substring search over bytes in which only the letters A to Z fold to a to z.
//
// The content test compares a lowered search text with file bytes read one byte to one
// character, so folding the haystack is the only case handling needed. The search
// compares the first and last needle byte at sixteen positions at once and checks the
// rest only where both agree, which keeps a 1 MiB file well under a millisecond.
#pragma once

#include <cstddef>
#include <string>

class FoldedSearch {
public:
    // `needle` must already be lowered (A-Z only); it may be empty.
    explicit FoldedSearch(std::string needle);

    // True when the needle occurs in [data, data + size) once A-Z are folded there.
    bool FoundIn(const unsigned char* data, std::size_t size) const;

    const std::string& Needle() const { return needle; }

private:
    bool MatchesAt(const unsigned char* at) const;

    std::string needle;
};
