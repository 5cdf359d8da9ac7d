#include "file_url.h"

#include <algorithm>

#include "platform/base/hex_digit.h"
#include "platform/base/name_compare.h"
#include "platform/kernel/host_path.h"

namespace {

constexpr std::u16string_view kScheme = u"file://";
constexpr std::u16string_view kLocalHost = u"localhost";

} // namespace

bool PathOfFileUrl(std::u16string_view argument, std::u16string& path)
{
    if (argument.size() < kScheme.size() || !EqualsFolded(argument.substr(0, kScheme.size()), kScheme))
        return false;
    const std::u16string_view rest = argument.substr(kScheme.size());
    const std::size_t pathStart = std::min(rest.find(u'/'), rest.size());
    const std::u16string_view host = rest.substr(0, pathStart);
    if (!host.empty() && !EqualsFolded(host, kLocalHost))
        return false;

    std::string hostPath;
    for (std::size_t at = pathStart; at < rest.size(); ++at) {
        const char16_t c = rest[at];
        // A desktop escapes these in the names it hands over; met raw, they would make a
        // query or fragment of the rest, or mean the text was never such a URL.
        if (c < 0x20 || c >= 0x7F || c == u'?' || c == u'#')
            return false;
        if (c != u'%') {
            hostPath += static_cast<char>(c);
            continue;
        }
        const int high = at + 1 < rest.size() ? HexDigitValue(rest[at + 1]) : -1;
        const int low = at + 2 < rest.size() ? HexDigitValue(rest[at + 2]) : -1;
        // No host path holds a zero byte.
        if (high < 0 || low < 0 || high + low == 0)
            return false;
        hostPath += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return !hostPath.empty() && FromHostPath(hostPath, path);
}
