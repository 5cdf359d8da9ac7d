// The network drive dialogs change the drive table as the user chose, and the
// credentials question answers a waiting worker from the user-interface thread.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "dialogs/network/credentials_dlg.h"
#include "dialogs/network/network_drive_dlgs.h"
#include "fileops/qt_test_support.h"
#include "platform/kernel/drive_table.h"
#include "resources/dialogs/network_dialogs.h"

namespace {

namespace fs = std::filesystem;

class NetworkDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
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

TEST_F(NetworkDialogsTest, MapTakesAFreeLetterAndAShareAndDisconnectRemovesIt)
{
    bool refusedFirst = false;
    WhenModal<CMapNetworkDriveDlg>([&](CMapNetworkDriveDlg* dialog) {
        auto* letters = GetDlgItemAs<QComboBox>(dialog, IDC_MAP_DRIVE);
        EXPECT_EQ(letters->itemText(0), "Z:");
        EXPECT_EQ(letters->findText("C:"), -1);
        EXPECT_EQ(letters->findText("T:"), -1);
        letters->setCurrentText("S:");
        // A folder that is not a share stays in the dialog with the reason.
        SetDlgItemText(dialog, IDC_MAP_FOLDER, "\\\\server\\share\\deeper");
        Click(dialog, IDOK);
        refusedFirst =
            dialog->isVisible() && GetDlgItemText(dialog, IDC_MAP_PROBLEM) == "The network path was not found.";
        SetDlgItemText(dialog, IDC_MAP_FOLDER, " \\\\server\\share ");
        Click(dialog, IDOK);
    });
    RunMapNetworkDriveDialog(nullptr);
    EXPECT_TRUE(refusedFirst);
    Drive drive;
    ASSERT_TRUE(FindDrive(u'S', drive));
    EXPECT_EQ(drive.networkRoot, u"\\\\server\\share");
    EXPECT_EQ(drive.type, DRIVE_REMOTE);
    EXPECT_EQ(drive.label, u"share");
    EXPECT_TRUE(drive.reconnect);

    WhenModal<CDisconnectNetworkDriveDlg>([](CDisconnectNetworkDriveDlg* dialog) {
        auto* list = GetDlgItemAs<QListWidget>(dialog, IDC_DISCONNECT_LIST);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "S:  \\\\server\\share");
        list->item(0)->setSelected(true);
        Click(dialog, IDOK);
    });
    RunDisconnectNetworkDriveDialog(nullptr);
    EXPECT_FALSE(FindDrive(u'S', drive));
    ReloadDriveTable();
    EXPECT_FALSE(FindDrive(u'S', drive));
}

TEST_F(NetworkDialogsTest, AWaitingWorkerGetsTheAnswerOrTheCancel)
{
    for (const bool accept : {true, false}) {
        bool refusedShown = false;
        WhenModal<CCredentialsDlg>([&](CCredentialsDlg* dialog) {
            refusedShown = GetDlgItem(dialog, IDC_CREDENTIALS_REFUSED)->isVisible();
            EXPECT_EQ(GetDlgItemText(dialog, IDC_CREDENTIALS_USER), "alice");
            SetDlgItemText(dialog, IDC_CREDENTIALS_PASSWORD, "right");
            Click(dialog, accept ? IDOK : IDCANCEL);
        });
        SmbCredentials credentials{u"alice", u"", u"wrong"};
        std::atomic<int> answer{-1};
        std::thread worker([&] { answer = AskCredentialsOnUiThread(u"fileserver", true, credentials); });
        EXPECT_TRUE(ProcessUntil([&] { return answer != -1; }));
        worker.join();
        EXPECT_EQ(answer, accept ? 1 : 0);
        EXPECT_TRUE(refusedShown);
        EXPECT_EQ(credentials.password, accept ? u"right" : u"wrong");
    }
}

} // namespace
