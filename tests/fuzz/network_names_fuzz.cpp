// Names as they come off the network: host names that DNS-SD answers announce, and the
// workgroup, server, share and item names an SMB server sends. Every name the program
// takes stays one name: in the Windows-style path it becomes part of, and in the URL
// that path becomes when the program asks the server about it.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/hex_digit.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/windows_path.h"
#include "platform/net/net_enum.h"
#include "platform/net/smb/smb_dnssd.h"
#include "platform/net/smb/smb_names.h"
#include "platform/net/smb/smb_session.h"

namespace {

// The parts of an smb:// URL's path, their escapes read back into bytes.
std::vector<std::string> UrlParts(std::string_view url)
{
    std::vector<std::string> parts;
    FUZZ_CHECK(url.starts_with("smb://"));
    for (std::string_view part : fuzz::Split(url.substr(6), '/')) {
        std::string bytes;
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '%' && i + 2 < part.size() && HexDigitValue(part[i + 1]) >= 0 &&
                HexDigitValue(part[i + 2]) >= 0) {
                bytes += static_cast<char>(HexDigitValue(part[i + 1]) * 16 + HexDigitValue(part[i + 2]));
                i += 2;
            } else {
                FUZZ_CHECK(part[i] != '%');
                bytes += part[i];
            }
        }
        parts.push_back(std::move(bytes));
    }
    return parts;
}

// \\server\share\item built of names taken from the network: the path resolves to
// itself, each name is where it was put, and the URL names the same three.
void StaysThreeNames(const std::u16string& server, const std::u16string& share, const std::u16string& item)
{
    const std::u16string path = u"\\\\" + server + u"\\" + share + u"\\" + item;
    WindowsPath resolved;
    FUZZ_CHECK(ResolveWindowsPath(path, resolved));
    FUZZ_CHECK(resolved.text == path && resolved.unc);
    FUZZ_CHECK(resolved.Name() == item);
    FUZZ_CHECK(ServerOfPath(path) == server);
    std::u16string root;
    FUZZ_CHECK(ParseShareRoot(u"\\\\" + server + u"\\" + share, root));
    const std::vector<std::string> parts = UrlParts(SmbUrl(path));
    FUZZ_CHECK(parts.size() == 3);
    FUZZ_CHECK(parts[0] == EncodeHostName(server) && parts[1] == EncodeHostName(share) &&
               parts[2] == EncodeHostName(item));
}

} // namespace

// The input is a DNS-SD host name answer, then after each form feed a name an SMB
// server sent. Names end at a zero byte, as they arrive in C strings.
FUZZ_TARGET(network_names)
{
    std::vector<std::string> names;
    for (std::string_view part : fuzz::Split(input, '\f'))
        names.emplace_back(part.substr(0, part.find('\0')));

    const std::string& announced = names[0];
    if (IsAnnouncedServerName(announced)) {
        FUZZ_CHECK(announced.size() <= 253);
        StaysThreeNames(Utf8ToUtf16(announced), u"share", u"item");
    }
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (!IsOneNetName(names[i]))
            continue;
        // Any name in any of the three places: a server, a share, an item.
        const std::u16string name = DecodeHostName(names[i]);
        StaysThreeNames(name, u"share", u"item");
        StaysThreeNames(u"server", name, u"item");
        StaysThreeNames(u"server", u"share", name);
    }
}
