// The file browser on the shares of a real smbd on loopback: a server that keeps the
// window waiting can be left, and its late answer changes nothing.
#include <QMessageBox>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "browser_fixture.h"
#include "support/cannot_run_here.h"
#include "support/smb_server.h"

namespace browser_test {
namespace {

using NetworkBrowserTest = BrowserFixture;

// A server on 127.0.0.3 at the test server's port that accepts connections (the kernel
// completes them) and never says a word.
class SilentServer {
public:
    explicit SilentServer(unsigned short port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(0x7f000003);
        listening =
            ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(socket_, 8) == 0;
    }
    ~SilentServer()
    {
        if (caller >= 0)
            ::close(caller);
        ::close(socket_);
    }
    // True once a client is connected (within `milliseconds`).
    bool Called(int milliseconds)
    {
        pollfd waiting{socket_, POLLIN, 0};
        if (::poll(&waiting, 1, milliseconds) != 1)
            return false;
        caller = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        return caller >= 0;
    }
    // True once the client has given up and closed its end (within about `milliseconds`);
    // what it asked meanwhile is read and left unanswered.
    bool GivenUp(int milliseconds)
    {
        for (int waited = 0; waited < milliseconds; waited += 100) {
            pollfd waiting{caller, POLLIN, 0};
            char asked[4096];
            if (::poll(&waiting, 1, 100) == 1 && ::recv(caller, asked, sizeof asked, MSG_DONTWAIT) <= 0)
                return true;
        }
        return false;
    }

    bool listening = false;

private:
    int socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int caller = -1;
};

TEST_F(NetworkBrowserTest, LeavingASilentServerShowsTheNextPlaceAndDropsTheLateAnswer)
{
    TW_NEEDS(SharedSmbServer().started, SharedSmbServer().missing);
    std::ofstream(SharedSmbServer().server.ShareFolder("pub") + "/shared.txt") << "x";
    const std::u16string share = u"\\\\127.0.0.1\\pub\\";
    Show(share);
    SilentServer silent(SharedSmbServer().server.Port());
    ASSERT_TRUE(silent.listening);

    for (const bool back : {true, false}) {
        browser->Navigate(u"\\\\127.0.0.3\\", LocationKind::Server, false);
        ASSERT_TRUE(silent.Called(5000));
        // Left while the server is asked: the share shows at once; two seconds only keep
        // the test from hanging.
        if (back)
            browser->GoBack();
        else
            browser->Navigate(share, LocationKind::Folder, false);
        ASSERT_TRUE(PumpUntil([&] { return !browser->loading; }, 2000)) << back;
        ASSERT_EQ(browser->fileList->GetSize(), 1);
        EXPECT_EQ(RowName(0), u"shared.txt");

        // The server's time-out comes later and is dropped: no error box, no step back.
        ASSERT_TRUE(silent.GivenUp(20000));
        bool boxShown = false;
        PumpUntil(
            [&] {
                boxShown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                return boxShown;
            },
            1000);
        EXPECT_FALSE(boxShown) << back;
        EXPECT_EQ(browser->path, share);
        EXPECT_EQ(browser->kind, LocationKind::Folder);
        EXPECT_FALSE(browser->loading);
    }
}

} // namespace
} // namespace browser_test
