// Servers found by WS-Discovery: which answers count, and a real probe on a network of
// the test's own (a network namespace with loopback only) answered by a small responder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/net_enum.h"
#include "platform/net/smb/smb_backend.h"
#include "platform/net/smb/smb_wsd.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"

namespace {

// The MessageID the tests treat as their own probe's; `WsdAnsweredHosts` is given it, and only
// answers whose RelatesTo equals it count.
const std::string probeId = "urn:uuid:0b0e1f3a-7c1d-4e55-9a3b-2f6c1d8e4a10";

// A ProbeMatches answer as a device sends it, relating to `relatesTo`.
std::string Answer(const std::string& relatesTo, const std::string& types, const std::string& addresses)
{
    // The arguments are spliced into the envelope unescaped, so callers can feed in malformed
    // addresses; `types` and `addresses` are space-separated lists as devices send them.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\""
           " xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\""
           " xmlns:wsd=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\""
           " xmlns:wsdp=\"http://schemas.xmlsoap.org/ws/2006/02/devprof\""
           " xmlns:pub=\"http://schemas.microsoft.com/windows/pub/2005/07\">"
           "<soap:Header><wsa:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches</wsa:Action>"
           "<wsa:RelatesTo>" +
           relatesTo +
           "</wsa:RelatesTo></soap:Header>"
           "<soap:Body><wsd:ProbeMatches><wsd:ProbeMatch>"
           "<wsa:EndpointReference><wsa:Address>urn:uuid:1</wsa:Address></wsa:EndpointReference>"
           "<wsd:Types>" +
           types + "</wsd:Types><wsd:XAddrs>" + addresses +
           "</wsd:XAddrs><wsd:MetadataVersion>1</wsd:MetadataVersion>"
           "</wsd:ProbeMatch></wsd:ProbeMatches></soap:Body></soap:Envelope>";
}

// The common answer: a device typed as a Computer; by default it relates to `probeId`, and passing
// "{id}" leaves the placeholder that Responder fills in.
std::string ComputerAt(const std::string& addresses, const std::string& relatesTo = probeId)
{
    return Answer(relatesTo, "wsdp:Device pub:Computer", addresses);
}

TEST(WsdTest, OnlyComputersAnsweringOurProbeUnderPlainHostNamesCount)
{
    // The third case uses other namespace prefixes and still counts; the Hello case has the right
    // fields but is no ProbeMatches envelope; the last case shows that one bad address drops only
    // itself, not the others in the same answer.
    const struct {
        std::string answer;
        std::vector<std::string> hosts;
    } cases[] = {
        {ComputerAt("http://nas-one:5357/0b0e"), {"nas-one"}},
        {ComputerAt("http://192.0.2.7:5357/x https://fileserver.example/y"), {"192.0.2.7", "fileserver.example"}},
        {Answer(probeId, "d:Device c:Computer", "http://other-prefixes/"), {"other-prefixes"}},
        // Not for us, not a computer, not an answer at all.
        {ComputerAt("http://nas-one:5357/", "urn:uuid:someone-else"), {}},
        {Answer(probeId, "wsdp:Device print:PrintDeviceType", "http://printer:5357/"), {}},
        {"<Hello><RelatesTo>" + probeId + "</RelatesTo><Types>pub:Computer</Types><XAddrs>http://x/</XAddrs></Hello>",
         {}},
        // Hosts that are no plain host name, or no host of ours.
        {ComputerAt("http://evil\\share/ http://x%5Cy/ http://[fe80::1]:5357/ http://-lead/ http://a..b/"), {}},
        {ComputerAt("file:///etc/passwd smb://nas/share ftp://nas/ nas-without-scheme"), {}},
        {ComputerAt("http://" + std::string(300, 'a') + "/"), {}},
        {ComputerAt("http://ok-one/ http://bad$one/"), {"ok-one"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WsdAnsweredHosts(c.answer, probeId), c.hosts) << c.answer;
    // Two RelatesTo elements: which one would count is anyone's guess, so neither does.
    std::string twice = ComputerAt("http://nas-one/");
    // Put just before the header's end, this adds a second RelatesTo next to the matching one.
    twice.insert(twice.find("</soap:Header>"), "<wsa:RelatesTo>urn:uuid:other</wsa:RelatesTo>");
    EXPECT_EQ(WsdAnsweredHosts(twice, probeId), std::vector<std::string>{});
}

// Answers the first probe that reaches 239.255.255.250:3702 with `answers` (their
// RelatesTo set to the probe's MessageID, where they say "{id}"), one datagram each.
class Responder {
public:
    explicit Responder(std::vector<std::string> answers) : answers_(std::move(answers))
    {
        // The option is set before `bind`, which is the only point where it matters.
        const int yes = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(3702);
        ip_mreqn group{};
        ::inet_pton(AF_INET, "239.255.255.250", &group.imr_multiaddr);
        // The group is joined on loopback, because the test's namespace has no other interface.
        group.imr_ifindex = static_cast<int>(::if_nametoindex("lo"));
        // `listening_` is true only when both the bind and the group join succeed, and only then
        // is the answering thread started.
        listening_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::setsockopt(socket_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group) == 0;
        if (listening_)
            thread_ = std::thread([this] { Answer(); });
    }
    // The thread is joined before the socket is closed, so it never uses a closed descriptor; it
    // ends by itself after one probe or after its 10-second wait.
    ~Responder()
    {
        if (thread_.joinable())
            thread_.join();
        ::close(socket_);
    }
    bool Listening() const { return listening_; }

private:
    void Answer()
    {
        pollfd waiting{socket_, POLLIN, 0};
        // Waits at most 10000 ms for one datagram; on timeout or error nothing is sent, and the
        // thread ends.
        if (::poll(&waiting, 1, 10000) != 1)
            return;
        // 65536 bytes holds any UDP datagram; the buffer is cut to the received size below.
        std::string probe(65536, '\0');
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t got =
            ::recvfrom(socket_, probe.data(), probe.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (got <= 0)
            return;
        probe.resize(static_cast<std::size_t>(got));
        // Finds the end of the MessageID opening tag whatever its prefix, and 10 is the length of
        // "MessageID>"; for `<wsa:MessageID>urn:uuid:X</wsa:MessageID>` the id runs from 'u' up to
        // the next '<', giving "urn:uuid:X".
        const std::size_t idStart = probe.find("MessageID>") + 10;
        const std::string id = probe.substr(idStart, probe.find('<', idStart) - idStart);
        // Each answer is a copy, so `answers_` keeps its placeholder; only the first "{id}" is
        // replaced, and the answers go back to the probe's sender one datagram each, in order.
        for (std::string answer : answers_) {
            if (const std::size_t at = answer.find("{id}"); at != std::string::npos)
                answer.replace(at, 4, id);
            ::sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
        }
    }

    std::vector<std::string> answers_;
    // Members start in declaration order, so the socket exists before the constructor body sets
    // options on it.
    int socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    bool listening_ = false;
    std::thread thread_;
};

TEST(WsdTest, AProbeOnTheTestsOwnNetworkFindsTheAnsweringComputersUpToTheCap)
{
    // unshare(CLONE_NEWNET) needs root; without it the test reports it cannot run here.
    TW_NEEDS(::geteuid() == 0, "root, to give the probe a network namespace of its own");
    TW_NEEDS(std::system("command -v ip >/dev/null") == 0, "ip (Debian package iproute2)");
    // The probe gets 100 matching answers, but `flooded` keeps only the first `wsdMaxAnswers`
    // names, so the result must be those earliest answers in arrival order.
    std::vector<std::string> flood;
    std::vector<std::u16string> flooded;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "flood-" + std::to_string(i);
        flood.push_back(ComputerAt("http://" + name + ":5357/", "{id}"));
        if (flooded.size() < wsdMaxAnswers)
            flooded.emplace_back(name.begin(), name.end());
    }
    // The first case mixes two good computers with a bad host name and an answer to another probe,
    // and expects the good ones in the order sent; the last case has the responder answer nothing,
    // which must give an empty list.
    const struct {
        std::vector<std::string> answers;
        std::vector<std::u16string> servers;
    } cases[] = {
        {{ComputerAt("http://nas-one:5357/a", "{id}"), ComputerAt("http://evil\\share/", "{id}"),
          ComputerAt("http://not-for-us/", "urn:uuid:other"), ComputerAt("http://192.0.2.7:5357/b", "{id}")},
         {u"nas-one", u"192.0.2.7"}},
        {flood, flooded},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // Each case runs in a child process, so the new network namespace never touches the test
        // process, and the next case starts clean.
        const bool ran = test_support::RunInChild([&] {
            ASSERT_EQ(::unshare(CLONE_NEWNET), 0);
            // Brings loopback up with multicast and routes the whole multicast range over it, so
            // the probe's multicast send reaches the responder.
            ASSERT_EQ(std::system("ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo"), 0);
            // Made after the namespace change, so its socket is bound inside the child's own
            // network.
            Responder responder(c.answers);
            ASSERT_TRUE(responder.Listening());
            EXPECT_EQ(WsdSmbServers(), c.servers);
        });
        EXPECT_TRUE(ran);
    }

    // The Network place lists them with the servers already used.
    const bool ran = test_support::RunInChild([&] {
        ASSERT_EQ(::unshare(CLONE_NEWNET), 0);
        ASSERT_EQ(std::system("ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo"), 0);
        // The backend is registered inside the child, so the Network place lists servers found by
        // discovery.
        RegisterSmbBackend();
        Responder responder({ComputerAt("http://nas-one:5357/a", "{id}")});
        ASSERT_TRUE(responder.Listening());
        std::vector<std::u16string> servers;
        // "NAS-ONE" from the used servers and the discovered "nas-one" come back as one entry, so
        // names match without regard to case.
        ASSERT_EQ(EnumerateNetServers({u"NAS-ONE", u"used-one"}, servers), ERROR_SUCCESS);
        EXPECT_EQ(servers, (std::vector<std::u16string>{u"nas-one", u"used-one"}));
    });
    EXPECT_TRUE(ran);
}

} // namespace
