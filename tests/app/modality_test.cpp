// A question or dialog blocks the window it was asked in, never the program's other
// windows: the user goes on working in those, also in one a second start opened.
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

#include <functional>

#include "dialogs/input_dlg.h"
#include "dialogs/network/network_drive_dlgs.h"
#include "dialogs/settings_dlg.h"
#include "frame_fixture.h"
#include "model/path_list_ref.h"
#include "platform/kernel/errors.h"
#include "support/test_app.h"
#include "views/confirm_delete.h"
#include "views/error_box.h"

namespace frame_test {
namespace {

// Whether the window system currently keeps input from a window because of a modal one.
class BlockWatch : public QObject {
public:
    explicit BlockWatch(QWidget* window) { window->installEventFilter(this); }
    bool blocked = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
};

class ModalityTest : public FrameFixture {};

TEST_F(ModalityTest, EachDialogBlocksOnlyTheWindowItWasAskedIn)
{
    CFileManager* asking = OpenWindow();
    CFileManager* other = OpenWindow();
    BlockWatch askingWatch(asking), otherWatch(other);
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"preferences", [&] { EditPreferences(asking); }},
        {"map network drive", [&] { RunMapNetworkDriveDialog(asking); }},
        {"disconnect network drive", [&] { RunDisconnectNetworkDriveDialog(asking); }},
        {"input box", [&] { CInputDlg(asking).DoModal(); }},
        {"delete question", [&] { ConfirmAndDelete(asking, PathListRef::Of(u"C:\\readme.txt")); }},
        {"error box", [&] { ShowErrorBox(asking, u"Cannot open C:\\readme.txt", ERROR_ACCESS_DENIED); }},
    };
    for (const auto& c : cases) {
        bool seen = false;
        test_support::WhenModal<QDialog>([&](QDialog* dialog) {
            seen = true;
            EXPECT_EQ(dialog->windowModality(), Qt::WindowModal) << c.what;
            EXPECT_TRUE(askingWatch.blocked) << c.what;
            EXPECT_FALSE(otherWatch.blocked) << c.what;
            dialog->reject();
        });
        c.run();
        EXPECT_TRUE(seen) << c.what;
        EXPECT_FALSE(askingWatch.blocked) << c.what;
    }
    // Nothing was deleted by the question that was turned down.
    EXPECT_TRUE(fs::exists(root / "c" / "readme.txt"));
}

} // namespace
} // namespace frame_test
