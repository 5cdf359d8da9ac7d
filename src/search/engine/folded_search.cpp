/*
 * Finds a lowered needle in raw bytes, folding only the haystack's A-Z. FoundIn screens sixteen
 * start positions per step by their folded first and last bytes, confirms candidates with
 * MatchesAt, and tries the remaining starts one by one; without SSE2 only that byte loop runs.
 */
#include "search/engine/folded_search.h"

#include <cstring>

#include "platform/base/name_compare.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

FoldedSearch::FoldedSearch(std::string needle) : needle(std::move(needle))
{
}

bool FoldedSearch::MatchesAt(const unsigned char* at) const
{
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (FoldAsciiCase(at[i]) != static_cast<unsigned char>(needle[i]))
            return false;
    return true;
}

#if defined(__SSE2__)
namespace {

inline __m128i FoldBlock(__m128i bytes)
{
    // Signed compares only: bias the bytes so that 'A'..'Z' becomes the lowest 26 values.
    const __m128i biased = _mm_sub_epi8(bytes, _mm_set1_epi8(static_cast<char>('A' + 128)));
    // For example, 'A' (65) biases to -128 and 'Z' (90) to -103, both below -102, while '[' (91)
    // gives -102 and is left alone.
    const __m128i isUpper = _mm_cmplt_epi8(biased, _mm_set1_epi8(static_cast<char>(-128 + 26)));
    return _mm_add_epi8(bytes, _mm_and_si128(isUpper, _mm_set1_epi8(32)));
}

} // namespace
#endif

bool FoldedSearch::FoundIn(const unsigned char* data, std::size_t size) const
{
    const std::size_t length = needle.size();
    if (length == 0)
        return true;
    if (length > size)
        return false;
    // For size 20 and length 4, lastStart is 16: the block at 0 covers starts 0 to 15 and reads up
    // to byte 18, and the byte loop then tries start 16.
    const std::size_t lastStart = size - length;
    std::size_t position = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    // Both loads of a block must lie inside the data: the block at `position` covers
    // starts position..position+15, whose last bytes reach position+15+length-1.
    while (position + 16 <= lastStart + 1) {
        const __m128i starts = FoldBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position)));
        const __m128i ends = FoldBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + position + length - 1)));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        while (mask != 0) {
            // Each set bit marks a lane whose first and last bytes both agree; mask &= mask - 1
            // clears the lowest bit once that lane is checked.
            const unsigned lane = static_cast<unsigned>(__builtin_ctz(mask));
            if (MatchesAt(data + position + lane))
                return true;
            mask &= mask - 1;
        }
        position += 16;
    }
#endif
    for (; position <= lastStart; ++position)
        if (MatchesAt(data + position))
            return true;
    return false;
}
