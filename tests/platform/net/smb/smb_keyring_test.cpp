// "Remember my credentials" against the real smbd and a real secret service on a private
// session bus: a remembered password is found before anyone is asked, one the server
// refuses is removed, and none is ever written to our own files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/kernel/kernel_fixture.h"
#include "platform/net/smb/smb_credentials.h"
#include "platform/net/smb/smb_keyring.h"
#include "platform/net/smb/smb_session.h"
#include "secret_service.h"
#include "support/cannot_run_here.h"
#include "support/smb_server.h"

namespace {

const std::u16string priv = u"\\\\127.0.0.1\\priv\\";

class SmbKeyringTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        TW_NEEDS(SharedSmbServer().started, SharedSmbServer().missing);
        std::string missing;
        TW_NEEDS(secrets.Start(missing), missing);
        ready = true;
    }
    SecretService secrets;
    bool ready = false;
};

DWORD ListPriv()
{
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((priv + u"*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError();
    FindClose(find);
    return ERROR_SUCCESS;
}

// Every file below `folder` whose bytes hold `text`.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text)
{
    std::vector<std::string> holding;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.find(text) != std::string::npos)
            holding.push_back(entry.path());
    }
    return holding;
}

TEST_F(SmbKeyringTest, ARememberedPasswordIsUsedOnTheNextStartAndRemovedWhenRefused)
{
    if (!ready)
        return;
    const std::u16string user = U16(SharedSmbServer().server.User());
    const std::u16string password = U16(SmbServer::password);
    const std::string config = Host("config");
    RunWithSessionBus(secrets.BusAddress(), [&] {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::vector<bool> asked; // the retry flag of each question
        SmbCredentials answer{user, {}, password, true};
        SetSmbCredentialPrompt([&](std::u16string_view, bool retry, SmbCredentials& credentials) {
            asked.push_back(retry);
            credentials = answer;
            return true;
        });

        // Ticked: the answer goes to the secret service.
        ForgetSmbCredentials();
        CloseSmbConnections();
        ForgetRememberedSmbCredentials(u"127.0.0.1");
        EXPECT_EQ(ListPriv(), ERROR_SUCCESS);
        EXPECT_EQ(asked, std::vector<bool>{false});
        SmbCredentials kept;
        ASSERT_TRUE(FindRememberedSmbCredentials(u"127.0.0.1", kept));
        EXPECT_EQ(kept.user, user);
        EXPECT_EQ(kept.password, password);

        // The next start finds it before anyone is asked.
        ForgetSmbCredentials();
        CloseSmbConnections();
        EXPECT_EQ(ListPriv(), ERROR_SUCCESS);
        EXPECT_EQ(asked.size(), 1u);

        // A remembered password that the server refuses goes, and the user is asked, told
        // that it was refused; an answer not ticked is not remembered.
        ASSERT_TRUE(RememberSmbCredentials(u"127.0.0.1", {user, {}, u"no-longer-valid", true}));
        ForgetSmbCredentials();
        CloseSmbConnections();
        answer.remember = false;
        EXPECT_EQ(ListPriv(), ERROR_SUCCESS);
        EXPECT_EQ(asked, (std::vector<bool>{false, true}));
        EXPECT_FALSE(FindRememberedSmbCredentials(u"127.0.0.1", kept));
        SetSmbCredentialPrompt(nullptr);
        ForgetSmbCredentials();
    });
    // Only the secret service holds it, and it keeps it out of plain sight as well.
    EXPECT_EQ(FilesHolding(Host(), SmbServer::password), std::vector<std::string>{});
    EXPECT_EQ(FilesHolding(secrets.Folder(), SmbServer::password), std::vector<std::string>{});
}

TEST_F(SmbKeyringTest, WithoutASecretServiceNothingIsRememberedAndTheUserIsAsked)
{
    if (!ready)
        return;
    RunWithSessionBus("unix:path=" + Host("no-bus"), [&] {
        int asked = 0;
        SetSmbCredentialPrompt([&](std::u16string_view, bool, SmbCredentials& credentials) {
            ++asked;
            credentials = {U16(SharedSmbServer().server.User()), {}, U16(SmbServer::password), true};
            return true;
        });
        ForgetSmbCredentials();
        CloseSmbConnections();
        EXPECT_EQ(ListPriv(), ERROR_SUCCESS);
        EXPECT_EQ(asked, 1);
        SmbCredentials kept;
        EXPECT_FALSE(FindRememberedSmbCredentials(u"127.0.0.1", kept));
        SetSmbCredentialPrompt(nullptr);
    });
}

} // namespace
