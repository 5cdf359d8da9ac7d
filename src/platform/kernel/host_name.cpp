// Host name bytes <-> UTF-16, exact in both directions for every name on disk.
#include <cstring>

#include "host_name_codec.h"
#include "host_path.h"

namespace {

constexpr char16_t escapedByteBase = 0xDC00; // invalid bytes 0x80..0xFF -> U+DC80..U+DCFF
constexpr char16_t mappedCharBase = 0xF000;  // \ : * ? " < > | and controls -> U+F000 + char

// Characters a name can hold on the host but not inside a Windows path.
constexpr bool IsUnrepresentable(unsigned c)
{
    return (c >= 0x01 && c < 0x20) || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

// Decodes one well-formed UTF-8 sequence at `s`; returns its length (0 when ill-formed).
std::size_t DecodeUtf8(const unsigned char* s, std::size_t left, char32_t& cp)
{
    const unsigned b = s[0];
    auto cont = [&](std::size_t i) { return i < left && (s[i] & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF) {
        if (!cont(1))
            return 0;
        cp = ((b & 0x1F) << 6) | (s[1] & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (b == 0xE0 && s[1] < 0xA0)
            return 0; // overlong
        if (b == 0xED && s[1] >= 0xA0)
            return 0; // surrogates are not characters
        cp = ((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (b == 0xF0 && s[1] < 0x90)
            return 0; // overlong
        if (b == 0xF4 && s[1] >= 0x90)
            return 0; // beyond U+10FFFF
        cp = ((b & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
        return 4;
    }
    return 0;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Generic decoder behind both the name and the plain-text forms. `escape` chooses between
// the exact name mapping and plain text with U+FFFD for bad input.
template <typename Sink>
void DecodeUtf8Into(std::string_view bytes, bool escape, Sink&& put)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned b = s[i];
        if (b < 0x80) {
            put(static_cast<char16_t>(escape && IsUnrepresentable(b) ? mappedCharBase + b : b));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(s + i, n - i, cp);
        // A real U+F0xx in a host name that we would read back as a mapped character is
        // kept as escaped bytes instead, so that it too maps back to itself.
        const bool collides = escape && cp >= mappedCharBase && cp < mappedCharBase + 0x80 &&
                              IsUnrepresentable(static_cast<unsigned>(cp - mappedCharBase));
        if (len == 0 || collides) {
            const std::size_t count = len == 0 ? 1 : len;
            for (std::size_t k = 0; k < count; ++k)
                put(escape ? static_cast<char16_t>(escapedByteBase + s[i + k]) : char16_t{0xFFFD});
            i += count;
            continue;
        }
        if (cp >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
        i += len;
    }
}

void EncodeUtf16Into(std::u16string_view text, bool unescape, std::string& out)
{
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unescape && c >= escapedByteBase + 0x80 && c <= escapedByteBase + 0xFF) {
            out += static_cast<char>(c - escapedByteBase);
        } else if (unescape && c >= mappedCharBase && c < mappedCharBase + 0x80 &&
                   IsUnrepresentable(c - mappedCharBase)) {
            out += static_cast<char>(c - mappedCharBase);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            AppendUtf8(out, unescape ? c : 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
}

} // namespace

std::size_t DecodeHostNameInto(std::string_view hostName, char16_t* out, std::size_t capacity)
{
    // Most names are plain ASCII without reserved characters: widen them in one pass.
    const auto* s = reinterpret_cast<const unsigned char*>(hostName.data());
    const std::size_t n = hostName.size();
    std::size_t i = 0;
    for (; i < n && i + 1 < capacity; ++i) {
        const unsigned b = s[i];
        if (b >= 0x80 || IsUnrepresentable(b))
            break;
        out[i] = static_cast<char16_t>(b);
    }
    std::size_t written = i;
    if (i < n) {
        DecodeUtf8Into(hostName.substr(i), true, [&](char16_t c) {
            if (written + 1 < capacity)
                out[written] = c;
            ++written;
        });
    }
    if (capacity > 0)
        out[written + 1 <= capacity ? written : capacity - 1] = u'\0';
    return written;
}

std::u16string DecodeHostName(std::string_view hostName)
{
    std::u16string out;
    out.reserve(hostName.size());
    DecodeUtf8Into(hostName, true, [&](char16_t c) { out += c; });
    return out;
}

std::string EncodeHostName(std::u16string_view name)
{
    std::string out;
    EncodeUtf16Into(name, true, out);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    DecodeUtf8Into(text, false, [&](char16_t c) { out += c; });
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    EncodeUtf16Into(text, false, out);
    return out;
}
