// Servers announced over DNS-SD: names from the network checked before they are used, a
// real Avahi daemon on a private bus, and no daemon at all.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "avahi_daemon.h"
#include "platform/base/name_compare.h"
#include "platform/kernel/host_path.h"
#include "platform/net/net_enum.h"
#include "platform/net/smb/smb_backend.h"
#include "platform/net/smb/smb_dnssd.h"
#include "support/cannot_run_here.h"

namespace {

// Each name is turned into UTF-8 and every byte goes through FoldAsciiCase. The list is then
// sorted, so a comparison ignores both the order the enumeration gives and the case a server kept.
std::vector<std::string> Lowered(const std::vector<std::u16string>& names)
{
    std::vector<std::string> lowered;
    for (const std::u16string& name : names) {
        std::string text = Utf16ToUtf8(name);
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return FoldAsciiCase(c); });
        lowered.push_back(text);
    }
    std::sort(lowered.begin(), lowered.end());
    return lowered;
}

// Each case pairs a candidate with the verdict IsAnnouncedServerName must give. A 63-character
// label passes but a 64-character one fails. The built name fails for its total length alone.
// Trailing dots, empty labels, hyphens at a label's edge, path characters, spaces, control and NUL
// bytes, percent escapes and ports are all refused.
TEST(DnsSdTest, OnlyPlainHostNamesFromTheNetworkBecomeServerNames)
{
    const std::string longLabel(63, 'a');
    std::string longName;
    // Each pass adds nine letters and a dot, ten characters. The loop stops at exactly 250 after
    // 25 passes, and "abcd" makes 254, with every label short.
    while (longName.size() < 250)
        longName += longLabel.substr(0, 9) + ".";
    longName += "abcd"; // 254 characters
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"nas.local", true},
        {"NAS-2.Office.example", true},
        {"print_srv", true},
        {longLabel + ".local", true},
        {"", false},
        {longLabel + "a.local", false},
        {longName, false},
        {"nas.local.", false},
        {"a..b", false},
        {"-o.local", false},
        {"nas-.local", false},
        {"evil\\name.local", false},
        {"x/../y.local", false},
        {"a b.local", false},
        {"ctl\x01.local", false},
        {std::string("nul\0x.local", 11), false},
        {"%41.local", false},
        {"host:445", false},
        {"\xc3\xbc"
         "ber.local",
         false},
    };
    // The name is streamed with a failed expectation, so the report shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(IsAnnouncedServerName(c.name), c.accepted) << c.name;
}

TEST(DnsSdTest, WithoutADaemonNothingIsAnnounced)
{
    // No socket exists at that path, which stands for a machine without a daemon. Discovery must
    // come back empty. The child is the first place libdbus sees this address, so it never sticks
    // to the test process.
    RunWithSystemBus("unix:path=/nonexistent/tarnwick-test-bus", [] { EXPECT_TRUE(DnsSdSmbServers().empty()); });
}

class AvahiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string missing;
        // The reason Start gave reaches TW_NEEDS together with its result.
        TW_NEEDS(avahi.Start(missing), missing);
    }

    AvahiDaemon avahi;
};

TEST_F(AvahiTest, AnnouncedServersJoinTheUsedOnesOnceAndHostileNamesStayOut)
{
    // Two announcements differ only in the case of their host, and one is plain. Three carry hosts
    // that IsAnnouncedServerName refuses.
    ASSERT_TRUE(avahi.PublishSmb({
        {"Office NAS", "nas-one.local"},
        {"Office NAS backup", "NAS-ONE.local"}, // the same server, another case
        {"Second", "nas-two.local"},
        {"Slashes", "evil\\\\name.local"}, // an escaped backslash in the label
        {"Option", "-o.local"},
        {"Spaces", "a b.local"},
    }));
    RunWithSystemBus(avahi.BusAddress(), [] {
        // Done inside the child, before EnumerateNetServers merges the announced servers with the
        // used ones passed to it.
        RegisterSmbBackend();
        std::vector<std::u16string> servers;
        // "nas-one" is the name SMB browsing or the user gives the host announced as
        // "nas-one.local": one server, shown once.
        ASSERT_EQ(EnumerateNetServers({u"NAS-TWO.local", u"fileserver", u"NAS-ONE"}, servers), ERROR_SUCCESS);
        // Used names NAS-TWO.local, fileserver and NAS-ONE meet announced nas-one.local,
        // NAS-ONE.local and nas-two.local. After lowering, three remain, with the announced full
        // name standing for NAS-ONE and no hostile host anywhere.
        EXPECT_EQ(Lowered(servers), (std::vector<std::string>{"fileserver", "nas-one.local", "nas-two.local"}));
    });
}

TEST_F(AvahiTest, AFloodOfAnnouncementsIsCutAtTheCap)
{
    std::vector<AvahiDaemon::Service> flood;
    // Eight more than dnsSdMaxServers are published, so a result that ignored the cap would exceed
    // it.
    for (std::size_t i = 0; i < dnsSdMaxServers + 8; ++i)
        flood.push_back({"Server " + std::to_string(i), "host-" + std::to_string(i) + ".local"});
    ASSERT_TRUE(avahi.PublishSmb(flood));
    RunWithSystemBus(avahi.BusAddress(), [] {
        const std::vector<std::u16string> servers = DnsSdSmbServers();
        EXPECT_FALSE(servers.empty());
        // No exact count is required, only that some servers arrive and none past the cap.
        EXPECT_LE(servers.size(), dnsSdMaxServers);
    });
}

} // namespace
