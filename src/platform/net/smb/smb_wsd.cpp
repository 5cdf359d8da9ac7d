/*
 * Sends one WS-Discovery probe over UDP multicast and turns the answers into SMB server names.
 * WsdSmbServers makes a fresh message id and the SOAP probe, sends it once, then polls the socket
 * until the deadline or the answer cap. Each datagram goes to WsdAnsweredHosts, which keeps only
 * answers that relate to this probe, and from each computer match only its http(s) hosts. Parsing
 * is a plain scan over tags with no XML parser: ElementTexts, Words, DescribesAComputer and
 * HostOfAddress all return string_views into the receive buffer. The hosts are therefore copied
 * into strings before the buffer takes the next datagram.
 */
#include "smb_wsd.h"

#include <chrono>
#include <cstdio>
#include <random>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/kernel/host_path.h"
#include "smb_dnssd.h"

namespace {

constexpr const char* multicastGroup = "239.255.255.250";
constexpr unsigned short discoveryPort = 3702;
// A datagram larger than this is no answer of the kind we read, and is dropped whole.
constexpr std::size_t largestAnswer = 16 * 1024;

// A random version 4 UUID written as a urn:uuid: URN, made fresh for each probe so that RelatesTo
// can tie an answer to this probe alone.
std::string NewMessageId()
{
    std::random_device random;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 dashes and the terminating null fill the 37 bytes exactly.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return std::string("urn:uuid:") + text;
}

// messageId is the only part that varies, and it is spliced in without escaping, which works
// because NewMessageId's text holds only hex digits, dashes and colons.
std::string Probe(const std::string& messageId)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\""
           " xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\""
           " xmlns:wsd=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\""
           " xmlns:wsdp=\"http://schemas.xmlsoap.org/ws/2006/02/devprof\">"
           "<soap:Header>"
           "<wsa:To>urn:schemas-xmlsoap-org:ws:2005:04:discovery</wsa:To>"
           "<wsa:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</wsa:Action>"
           "<wsa:MessageID>" +
           messageId +
           "</wsa:MessageID>"
           "</soap:Header>"
           "<soap:Body><wsd:Probe><wsd:Types>wsdp:Device</wsd:Types></wsd:Probe></soap:Body>"
           "</soap:Envelope>";
}

// The texts of the elements whose local name (the part after any prefix) is `name`, in
// document order. Only plain text counts: an element holding markup gives what comes
// before its first child.
std::vector<std::string_view> ElementTexts(std::string_view xml, std::string_view name)
{
    std::vector<std::string_view> texts;
    // Every '<' is tried as a tag start. Closing tags ("</x>" gives an empty name) and "<?xml"
    // never match a plain name. For example, "<wsa:RelatesTo>urn:uuid:ab</wsa:RelatesTo>" yields
    // the tag "RelatesTo" with the text "urn:uuid:ab".
    for (std::size_t open = xml.find('<'); open != std::string_view::npos; open = xml.find('<', open + 1)) {
        const std::size_t nameEnd = xml.find_first_of(" \t\r\n/>", open + 1);
        if (nameEnd == std::string_view::npos)
            break;
        std::string_view tag = xml.substr(open + 1, nameEnd - open - 1);
        if (const std::size_t colon = tag.find(':'); colon != std::string_view::npos)
            tag.remove_prefix(colon + 1);
        if (tag != name)
            continue;
        const std::size_t close = xml.find('>', nameEnd);
        // A self-closing element has no text and is skipped; close is past open, so close - 1
        // stays in range.
        if (close == std::string_view::npos || xml[close - 1] == '/')
            continue;
        const std::size_t end = xml.find('<', close + 1);
        // A text with no '<' after it is unterminated, and nothing later can follow it.
        if (end == std::string_view::npos)
            break;
        texts.push_back(xml.substr(close + 1, end - close - 1));
    }
    return texts;
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(" \t\r\n", start)) != std::string_view::npos) {
        // find_first_of gives npos for the last word, so min caps the end at the text's size.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

// pub:Computer, under whatever prefix the answer chose.
bool DescribesAComputer(std::string_view types)
{
    for (std::string_view type : Words(types)) {
        if (const std::size_t colon = type.find(':'); colon != std::string_view::npos)
            type.remove_prefix(colon + 1);
        if (type == "Computer")
            return true;
    }
    return false;
}

// The host of an http:// or https:// address; empty for anything else (IPv6 literals
// included, which a \\server path cannot carry).
std::string_view HostOfAddress(std::string_view address)
{
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (address.starts_with(scheme)) {
            address.remove_prefix(scheme.size());
            return address.substr(0, address.find_first_of(":/?#"));
        }
    }
    return {};
}

} // namespace

std::vector<std::string> WsdAnsweredHosts(std::string_view answer, std::string_view messageId)
{
    std::vector<std::string> hosts;
    const std::vector<std::string_view> relatesTo = ElementTexts(answer, "RelatesTo");
    // The answer needs exactly one RelatesTo equal to our id and at least one ProbeMatches element
    // with text. Otherwise it is an answer to some other probe, or another kind of message.
    if (relatesTo.size() != 1 || relatesTo[0] != messageId || ElementTexts(answer, "ProbeMatches").empty())
        return hosts;
    // A message may carry several matches; each match's types and addresses go together.
    const std::string_view closing = "ProbeMatch>";
    std::size_t start = 0;
    while (true) {
        // The answer is cut at each "ProbeMatch>". That string ends both an opening and a closing
        // ProbeMatch tag, so no piece spans two matches, and the Types and XAddrs read from one
        // piece belong to one match. The last piece runs to the end.
        const std::size_t end = answer.find(closing, start);
        const std::string_view match =
            answer.substr(start, end == std::string_view::npos ? answer.size() : end - start);
        const std::vector<std::string_view> types = ElementTexts(match, "Types");
        // A match with no Types, or with several, adds nothing.
        if (types.size() == 1 && DescribesAComputer(types[0])) {
            for (const std::string_view addresses : ElementTexts(match, "XAddrs")) {
                for (const std::string_view address : Words(addresses)) {
                    const std::string_view host = HostOfAddress(address);
                    if (IsAnnouncedServerName(host))
                        hosts.emplace_back(host);
                }
            }
        }
        if (end == std::string_view::npos)
            break;
        start = end + closing.size();
    }
    return hosts;
}

std::vector<std::u16string> WsdSmbServers()
{
    std::vector<std::u16string> servers;
    // SOCK_CLOEXEC keeps the socket out of any program this process starts. If the socket cannot
    // be made, the result is simply no servers.
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return servers;
    // One hop: the probe stays on the local network, as the protocol means it to.
    const unsigned char hops = 1;
    ::setsockopt(probe, IPPROTO_IP, IP_MULTICAST_TTL, &hops, sizeof hops);
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(discoveryPort);
    ::inet_pton(AF_INET, multicastGroup, &group.sin_addr);
    const std::string messageId = NewMessageId();
    const std::string message = Probe(messageId);
    // The probe is sent once and never retried; if the send fails, the result is no servers.
    if (::sendto(probe, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&group), sizeof group) < 0) {
        ::close(probe);
        return servers;
    }

    // The deadline is absolute, so time spent parsing answers counts against wsdProbeMs too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wsdProbeMs);
    // One byte more than largestAnswer: recv cuts a datagram to the buffer's size, so a count of
    // largestAnswer + 1 shows it was larger.
    std::string buffer(largestAnswer + 1, '\0');
    // answers counts every datagram received, including oversized ones and those meant for other
    // probes.
    for (std::size_t answers = 0; answers < wsdMaxAnswers;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd waiting{probe, POLLIN, 0};
        // A poll timeout (0) or error (-1) ends the reading, as does a deadline already passed.
        if (left <= 0 || ::poll(&waiting, 1, static_cast<int>(left)) != 1)
            break;
        // MSG_DONTWAIT keeps recv from blocking if the datagram poll reported is gone. A failed
        // recv returns to poll and is not counted.
        const ssize_t got = ::recv(probe, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0)
            continue;
        ++answers;
        if (static_cast<std::size_t>(got) > largestAnswer)
            continue;
        for (const std::string& host : WsdAnsweredHosts(std::string_view(buffer.data(), std::size_t(got)), messageId))
            servers.push_back(DecodeHostName(host));
    }
    ::close(probe);
    return servers;
}
