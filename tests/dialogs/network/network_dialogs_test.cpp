// The network drive dialogs change the drive table as the user chose (a drive only for a
// share of a real loopback smbd that answers), and the credentials question answers a
// waiting worker from the user-interface thread.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/network/credentials_dlg.h"
#include "dialogs/network/network_drive_dlgs.h"
#include "platform/kernel/drive_table.h"
#include "resources/dialogs/network_dialogs.h"
#include "support/cannot_run_here.h"
#include "support/smb_server.h"
#include "support/test_app.h"

namespace {

namespace fs = std::filesystem;

class NetworkDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        char pattern[] = "/tmp/tw-netdlg-XXXXXX";
        root = ::mkdtemp(pattern);
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        ::setenv("TARNWICK_DRIVES", ("C=/;T=" + root).c_str(), 1);
        ReloadDriveTable();
    }
    void TearDown() override { fs::remove_all(root); }

    static void Click(QWidget* dialog, int id) { GetDlgItemAs<QPushButton>(dialog, id)->click(); }

    std::string root;
};

TEST_F(NetworkDialogsTest, MapTakesAFreeLetterAndOnlyAShareThatAnswers)
{
    TW_NEEDS(SharedSmbServer().started, SharedSmbServer().missing);
    std::vector<QString> problems;
    test_support::WhenModal<CMapNetworkDriveDlg>([&](CMapNetworkDriveDlg* dialog) {
        auto* letters = GetDlgItemAs<QComboBox>(dialog, IDC_MAP_DRIVE);
        EXPECT_EQ(letters->itemText(0), "Z:");
        EXPECT_EQ(letters->findText("C:"), -1);
        EXPECT_EQ(letters->findText("T:"), -1);
        letters->setCurrentText("S:");
        // Not a share at all: said at once.
        SetDlgItemText(dialog, IDC_MAP_FOLDER, "\\\\server\\share\\deeper");
        Click(dialog, IDOK);
        problems.push_back(GetDlgItemText(dialog, IDC_MAP_PROBLEM));
        // A share the server does not have: said when the worker's answer comes, the
        // window working meanwhile.
        SetDlgItemText(dialog, IDC_MAP_FOLDER, "\\\\127.0.0.1\\no-such-share");
        Click(dialog, IDOK);
        EXPECT_FALSE(GetDlgItem(dialog, IDOK)->isEnabled());
        EXPECT_TRUE(test_support::PumpUntil([&] { return GetDlgItem(dialog, IDOK)->isEnabled(); }));
        problems.push_back(GetDlgItemText(dialog, IDC_MAP_PROBLEM));
        // A share that answers is mapped as chosen at the click, whatever changes after.
        SetDlgItemText(dialog, IDC_MAP_FOLDER, " \\\\127.0.0.1\\pub ");
        Click(dialog, IDOK);
        letters->setCurrentText("R:");
        SetDlgItemText(dialog, IDC_MAP_FOLDER, "\\\\127.0.0.1\\priv");
    });
    RunMapNetworkDriveDialog(nullptr);
    EXPECT_EQ(problems, (std::vector<QString>{"The network path was not found.", "The network name cannot be found."}));
    Drive drive;
    EXPECT_FALSE(FindDrive(u'R', drive));
    ASSERT_TRUE(FindDrive(u'S', drive));
    EXPECT_EQ(drive.networkRoot, u"\\\\127.0.0.1\\pub");
    EXPECT_EQ(drive.type, DRIVE_REMOTE);
    EXPECT_EQ(drive.label, u"pub");
    EXPECT_TRUE(drive.reconnect);
}

TEST_F(NetworkDialogsTest, DisconnectOffersOnlyMappedDrivesAndReportsEachFailure)
{
    // A share that the drive setting names cannot be disconnected: it is not offered.
    ::setenv("TARNWICK_DRIVES", ("C=/;T=" + root + ";R=\\\\server\\fixed").c_str(), 1);
    ReloadDriveTable();
    ASSERT_EQ(AddMappedDrive(u'S', u"\\\\server\\share", false), ERROR_SUCCESS);
    ASSERT_EQ(AddMappedDrive(u'U', u"\\\\server\\kept", true), ERROR_SUCCESS);
    QStringList offered;
    QString reported;
    test_support::WhenModal<CDisconnectNetworkDriveDlg>([&](CDisconnectNetworkDriveDlg* dialog) {
        auto* list = GetDlgItemAs<QListWidget>(dialog, IDC_DISCONNECT_LIST);
        for (int i = 0; i < list->count(); ++i) {
            offered << list->item(i)->text();
            list->item(i)->setSelected(true);
        }
        // S goes elsewhere while the dialog is open: its disconnect fails, U's does not.
        RemoveMappedDrive(u'S');
        test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
            reported = box->text();
            box->accept();
        });
        Click(dialog, IDOK);
    });
    RunDisconnectNetworkDriveDialog(nullptr);
    EXPECT_EQ(offered.join(" | ").toStdString(), "S:  \\\\server\\share | U:  \\\\server\\kept");
    EXPECT_EQ(reported.toStdString(), "There was a problem while trying to disconnect the network drive:\n\n"
                                      "This network connection does not exist.\n");
    Drive drive;
    EXPECT_FALSE(FindDrive(u'U', drive));
    ReloadDriveTable();
    EXPECT_FALSE(FindDrive(u'U', drive));
    EXPECT_TRUE(FindDrive(u'R', drive));
}

TEST_F(NetworkDialogsTest, AWaitingWorkerGetsTheAnswerOrTheCancel)
{
    for (const bool accept : {true, false}) {
        bool refusedShown = false;
        test_support::WhenModal<CCredentialsDlg>([&](CCredentialsDlg* dialog) {
            refusedShown = GetDlgItem(dialog, IDC_CREDENTIALS_REFUSED)->isVisible();
            EXPECT_EQ(GetDlgItemText(dialog, IDC_CREDENTIALS_USER), "alice");
            SetDlgItemText(dialog, IDC_CREDENTIALS_PASSWORD, "right");
            EXPECT_EQ(GetDlgItemText(dialog, IDC_CREDENTIALS_REMEMBER), "&Remember my credentials");
            EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_CREDENTIALS_REMEMBER));
            CheckDlgButton(dialog, IDC_CREDENTIALS_REMEMBER, true);
            Click(dialog, accept ? IDOK : IDCANCEL);
        });
        SmbCredentials credentials{u"alice", u"", u"wrong"};
        std::atomic<int> answer{-1};
        std::thread worker([&] { answer = AskCredentialsOnUiThread(u"fileserver", true, credentials); });
        EXPECT_TRUE(test_support::PumpUntil([&] { return answer != -1; }));
        worker.join();
        EXPECT_EQ(answer, accept ? 1 : 0);
        EXPECT_TRUE(refusedShown);
        EXPECT_EQ(credentials.password, accept ? u"right" : u"wrong");
        EXPECT_EQ(credentials.remember, accept);
    }

    // The window the request served closed while the question was on its way: nothing is
    // shown, and the worker is told the user cancelled.
    int shown = 0;
    test_support::WhenModal<CCredentialsDlg>([&](CCredentialsDlg* dialog) {
        ++shown;
        Click(dialog, IDCANCEL);
    });
    const auto wanted = std::make_shared<std::atomic<bool>>(true);
    std::atomic<int> answer{-1};
    std::thread worker([&] {
        SetThreadCredentialsWanted(wanted);
        SmbCredentials credentials;
        answer = AskCredentialsOnUiThread(u"fileserver", false, credentials);
    });
    // Cleared on this thread before it handles the question, as a closing dialog does.
    *wanted = false;
    EXPECT_TRUE(test_support::PumpUntil([&] { return answer != -1; }));
    worker.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(shown, 0);
}

} // namespace
