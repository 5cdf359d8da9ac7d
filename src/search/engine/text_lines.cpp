/*
 * Rewrites a file buffer in place into the lines a text-mode reader would deliver. It cuts the
 * buffer at the first 0x1A and folds each CR LF into LF. Then, only if a NUL remains, it walks
 * line by line from the start of the line holding the first NUL, compacting text toward the front.
 * Every pass writes at or behind where it reads, so the buffer never grows.
 */
#include "search/engine/text_lines.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kReadPiece = 128;

// Text mode turns CR LF into LF; a lone CR stays.
std::size_t JoinCarriageReturns(unsigned char* data, std::size_t size)
{
    auto* firstCr = static_cast<unsigned char*>(std::memchr(data, '\r', size));
    if (firstCr == nullptr)
        return size;
    const unsigned char* in = firstCr;
    const unsigned char* end = data + size;
    unsigned char* out = firstCr;
    while (in < end) {
        const auto* cr = static_cast<const unsigned char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
        const unsigned char* runEnd = cr != nullptr ? cr : end;
        std::memmove(out, in, static_cast<std::size_t>(runEnd - in));
        out += runEnd - in;
        in = runEnd;
        if (cr == nullptr)
            break;
        // A CR as the last byte, or before anything but LF, is copied as it is.
        if (in + 1 < end && in[1] == '\n') {
            *out++ = '\n';
            in += 2;
        } else {
            *out++ = '\r';
            in += 1;
        }
    }
    return static_cast<std::size_t>(out - data);
}

// Next position at or after `from` holding `byte`, or `size`.
std::size_t Find(const unsigned char* data, std::size_t size, std::size_t from, unsigned char byte)
{
    if (from >= size)
        return size;
    const void* hit = std::memchr(data + from, byte, size - from);
    return hit != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - data) : size;
}

} // namespace

std::size_t ToTextLines(unsigned char* data, std::size_t size)
{
    // An empty file may come without a buffer at all, which memchr must not be given.
    if (size == 0)
        return 0;
    if (const void* endOfFile = std::memchr(data, 0x1A, size))
        size = static_cast<std::size_t>(static_cast<const unsigned char*>(endOfFile) - data);
    size = JoinCarriageReturns(data, size);

    std::size_t nul = Find(data, size, 0, 0);
    if (nul == size)
        return size;
    // Lines before the first NUL come out unchanged.
    std::size_t line = nul;
    // Steps back to the start of the line holding the first NUL; everything before it already
    // stands where it must.
    while (line > 0 && data[line - 1] != '\n')
        --line;
    std::size_t out = line;
    std::size_t newline = Find(data, size, line, '\n');
    while (line < size) {
        if (nul < line)
            nul = Find(data, size, line, 0);
        if (nul == size) {
            std::memmove(data + out, data + line, size - line);
            return out + (size - line);
        }
        if (newline < line)
            newline = Find(data, size, line, '\n');
        if (nul < newline) {
            // A NUL at a line's start makes the line read as empty, which ends all reading.
            if (nul == line)
                break;
            const std::size_t length = nul - line;
            std::memmove(data + out, data + line, length);
            out += length;
            data[out++] = '\n';
            // Worked number: a NUL 200 bytes into a line gives length 200, so pieceEnd is line +
            // 256; reading resumes there, or at the next line if that comes first.
            const std::size_t pieceEnd = line + kReadPiece * (length / kReadPiece + 1);
            line = std::min({pieceEnd, newline + 1, size});
        } else {
            const std::size_t length = newline - line;
            std::memmove(data + out, data + line, length);
            out += length;
            data[out++] = '\n';
            line = newline + 1;
        }
    }
    return out;
}
