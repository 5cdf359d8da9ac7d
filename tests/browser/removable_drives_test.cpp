// Computer with a real udisks2 daemon on a private system bus: a stick plugged in while
// Computer is on show appears by itself, opening it mounts it and shows its folder, a
// mount the daemon refuses shows the error box instead, and Eject unmounts the drive it
// was given. Relabelling goes through the daemon. Needs root (see udisks_daemon.h).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <cstdlib>

#include "../platform/devices/udisks_daemon.h"
#include "browser/browser_menu.h"
#include "browser_fixture.h"
#include "platform/devices/device_service.h"
#include "platform/kernel/drive_table.h"
#include "platform/ui/window_messages.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "support/cannot_run_here.h"

namespace browser_test {
namespace {

class RemovableDrivesTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        std::string missing;
        started = daemon.Start(missing);
        TW_NEEDS(started, missing);
        // The browser's device service reaches the bus named here on its first start.
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", daemon.BusAddress().c_str(), 1);
        ::unsetenv("TARNWICK_DRIVES");
        ReloadDriveTable();
        BrowserFixture::SetUp();
        Show(u"", LocationKind::Computer);
    }

    // The Computer row of the drive labelled `label`, once it is listed.
    std::u16string RowNamed(const std::u16string& label)
    {
        std::u16string found;
        PumpUntil(
            [&] {
                if (browser->loading || !browser->fileList)
                    return false;
                for (int row = 0; row < browser->fileList->GetSize(); ++row)
                    if (RowName(row).ends_with(u" [" + label + u"]"))
                        found = RowName(row);
                return !found.empty();
            },
            20000);
        return found;
    }

    void Select(const std::u16string& name)
    {
        for (int row = 0; row < browser->fileList->GetSize(); ++row)
            if (RowName(row) == name) {
                QAbstractItemView* view = browser->ListWidget();
                view->selectionModel()->setCurrentIndex(
                    view->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
    }

    bool Offered(const std::u16string& name, UINT command)
    {
        Select(name);
        std::unique_ptr<QMenu> menu(browser->BuildContextMenu());
        QAction* action = menu ? FindMenuCommand(menu.get(), command) : nullptr;
        return action && action->isEnabled();
    }

    bool MountedAt(char16_t letter)
    {
        Drive drive;
        return FindDrive(letter, drive) && drive.mounted;
    }

    bool started = false;
    UdisksDaemon daemon;
};

TEST_F(RemovableDrivesTest, APluggedInStickAppearsOpensMountedAndEjects)
{
    if (!started)
        return;
    ASSERT_FALSE(daemon.AddExt4Stick("TWOPEN", 16).empty());
    const std::u16string row = RowNamed(u"TWOPEN");
    ASSERT_FALSE(row.empty()) << "the stick did not appear in Computer by itself";
    const char16_t letter = row[0];
    EXPECT_FALSE(MountedAt(letter));
    EXPECT_TRUE(Offered(row, ID_EJECT));
    EXPECT_TRUE(Offered(row, ID_RENAME));
    // The system drive is no removable one.
    EXPECT_FALSE(Offered(RowName(0), ID_EJECT));

    Select(row);
    browser->OnCommand(ID_OPEN);
    ASSERT_TRUE(PumpUntil([&] { return browser->kind == LocationKind::Folder && !browser->loading; }, 60000));
    EXPECT_EQ(browser->path, std::u16string{letter} + u":\\");
    EXPECT_TRUE(MountedAt(letter));
    bool lostFound = false;
    for (int i = 0; i < browser->fileList->GetSize(); ++i)
        lostFound |= RowName(i) == u"lost+found";
    EXPECT_TRUE(lostFound);

    Show(u"", LocationKind::Computer);
    const std::u16string mountedRow = RowNamed(u"TWOPEN");
    ASSERT_EQ(mountedRow[0], letter);
    Select(mountedRow);
    browser->OnCommand(ID_EJECT);
    EXPECT_TRUE(PumpUntil([&] { return !MountedAt(letter); }, 60000));
    // Still plugged in: still listed, under the same letter.
    EXPECT_EQ(RowNamed(u"TWOPEN")[0], letter);

    // Reached by its path, as the tree or a typed address reaches it, the drive is
    // mounted first as well.
    browser->Navigate(std::u16string{letter} + u":\\", LocationKind::Folder, false);
    ASSERT_TRUE(PumpUntil([&] { return browser->kind == LocationKind::Folder && !browser->loading; }, 60000));
    EXPECT_TRUE(MountedAt(letter));
    EXPECT_EQ(browser->fileList->error, 0);
}

TEST_F(RemovableDrivesTest, AMountTheDaemonRefusesShowsTheErrorBox)
{
    if (!started)
        return;
    const std::string stick = daemon.AddExt4Stick("TWBROKEN", 16);
    ASSERT_FALSE(stick.empty());
    const std::u16string row = RowNamed(u"TWBROKEN");
    ASSERT_FALSE(row.empty());
    // The superblock is wiped behind udev's back: udisks still takes it for ext4, and
    // the kernel refuses to mount it.
    ASSERT_TRUE(daemon.WipeSuperblock("TWBROKEN"));

    QString text;
    test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Select(row);
    browser->OnCommand(ID_OPEN);
    ASSERT_TRUE(PumpUntil([&] { return !text.isEmpty(); }, 60000));
    EXPECT_TRUE(text.startsWith("There was a problem while trying to access the requested location:"))
        << text.toStdString();
    EXPECT_EQ(browser->kind, LocationKind::Computer);
    EXPECT_FALSE(MountedAt(row[0]));
}

TEST_F(RemovableDrivesTest, ANewLabelGoesThroughTheDaemon)
{
    if (!started)
        return;
    ASSERT_FALSE(daemon.AddExt4Stick("TWBEFORE", 16).empty());
    const std::u16string row = RowNamed(u"TWBEFORE");
    ASSERT_FALSE(row.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Select(row);
    browser->OnCommand(ID_RENAME);
    auto* editor = browser->ListWidget()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("TWAFTER"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    EXPECT_EQ(RowNamed(u"TWAFTER"), std::u16string{row[0]} + u": [TWAFTER]");
}

} // namespace
} // namespace browser_test
