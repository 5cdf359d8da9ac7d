// The Preferences dialog: only OK changes the seven flags, each box reaches its own flag,
// and the window that opened it takes two of them at once.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

#include "app/frame/frame_fixture.h"
#include "app/frame/my_edit.h"
#include "dialogs/settings_dlg.h"
#include "resources/resource_ids.h"
#include "support/test_app.h"
#include "tree/folder_tree.h"

namespace frame_test {
namespace {

// Links a check box id to a getter and setter for its appState field. The lambdas hide the fact
// that some fields are atomics read with load() and others are plain bools.
struct Flag {
    int box;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// The seven flags in a fixed order. Every vector of bools in these tests is indexed in this order,
// so Flags() and SetFlags() round-trip.
const Flag kFlags[] = {
    {IDC_SHOW_HIDDEN_FILES, [] { return appState.showHiddenFiles.load(); },
     [](bool on) { appState.showHiddenFiles = on; }},
    {IDC_AUTO_EXPAND_TREE, [] { return appState.autoExpandTree; }, [](bool on) { appState.autoExpandTree = on; }},
    {IDC_OPEN_IN_NEW_WINDOW, [] { return appState.openInNewWindow; }, [](bool on) { appState.openInNewWindow = on; }},
    {IDC_SIZES_IN_BYTES, [] { return appState.sizesInBytes.load(); }, [](bool on) { appState.sizesInBytes = on; }},
    {IDC_CLASSIC_ADDRESS_BAR, [] { return appState.classicAddressBar; },
     [](bool on) { appState.classicAddressBar = on; }},
    {IDC_EXTENSION_AS_TYPE, [] { return appState.showExtensionAsType.load(); },
     [](bool on) { appState.showExtensionAsType = on; }},
    {IDC_DELETE_TO_TRASH, [] { return appState.deleteToTrash; }, [](bool on) { appState.deleteToTrash = on; }},
};

// Reads each flag through its getter, in kFlags order.
std::vector<bool> Flags()
{
    std::vector<bool> flags;
    for (const Flag& flag : kFlags)
        flags.push_back(flag.get());
    return flags;
}

// Writes flags[i] to the i-th entry of kFlags, so the vector must be no longer than kFlags.
void SetFlags(const std::vector<bool>& flags)
{
    for (std::size_t i = 0; i < flags.size(); ++i)
        kFlags[i].set(flags[i]);
}

// Runs `use` on the Preferences dialog once it is up and modal.
void WhenDialogUp(std::function<void(CSettingsDlg*)> use)
{
    // The handler runs once the dialog goes modal, so it must be registered before the call that
    // opens the dialog, since that call blocks.
    test_support::WhenModal<CSettingsDlg>(std::move(use));
}

void Click(CSettingsDlg* dialog, int id)
{
    // Finds the control by its resource id. Clicking toggles a check box, or triggers OK or Cancel
    // for those ids.
    GetDlgItemAs<QAbstractButton>(dialog, id)->click();
}

class SettingsDlgTest : public FrameFixture {};

// For each way of leaving, every box is flipped, then the dialog is left without OK, and the flags
// must be unchanged.
TEST_F(SettingsDlgTest, EveryWayOutButOkLeavesTheFlagsAsTheyWere)
{
    // The values alternate, so two adjacent boxes wired to each other's flags would show up as a
    // mismatch.
    const std::vector<bool> start = {true, false, true, false, true, false, true};
    const struct {
        const char* what;
        std::function<void(CSettingsDlg*)> leave;
    } ways[] = {
        {"Cancel", [](CSettingsDlg* dialog) { Click(dialog, IDCANCEL); }},
        {"Escape",
         [](CSettingsDlg* dialog) {
             // Escape goes straight to the dialog as a key press, as it would from the keyboard.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(dialog, &escape);
         }},
        {"the close box", [](CSettingsDlg* dialog) { dialog->close(); }},
    };
    for (const auto& way : ways) {
        SetFlags(start);
        std::vector<bool> shown;
        // The handler records each box's checked state before clicking it, so the boxes are
        // checked against the flags and every box is flipped before leaving.
        WhenDialogUp([&](CSettingsDlg* dialog) {
            for (const Flag& flag : kFlags) {
                shown.push_back(IsDlgButtonChecked(dialog, flag.box));
                Click(dialog, flag.box);
            }
            way.leave(dialog);
        });
        // EditPreferences returns false for every exit other than OK.
        EXPECT_FALSE(EditPreferences(nullptr)) << way.what;
        EXPECT_EQ(shown, start) << way.what << ": the boxes show the flags";
        EXPECT_EQ(Flags(), start) << way.what;
    }
}

TEST_F(SettingsDlgTest, OkStoresEachBoxInItsOwnFlag)
{
    // Sets one box at a time over all-false flags. For example, i = 3 must yield {false, false,
    // false, true, false, false, false}, which would catch a box wired to a neighbouring flag.
    for (std::size_t i = 0; i < std::size(kFlags); ++i) {
        SetFlags(std::vector<bool>(std::size(kFlags), false));
        WhenDialogUp([i](CSettingsDlg* dialog) {
            Click(dialog, kFlags[i].box);
            Click(dialog, IDOK);
        });
        // OK makes EditPreferences return true.
        EXPECT_TRUE(EditPreferences(nullptr));
        std::vector<bool> expected(std::size(kFlags), false);
        expected[i] = true;
        EXPECT_EQ(Flags(), expected) << "box " << kFlags[i].box;
    }
}

TEST_F(SettingsDlgTest, OkAppliesTheTreeAndAddressBarFlagsToTheOpeningWindowAtOnce)
{
    // Points the window's Preferences command at the real dialog function.
    frameServices().editPreferences = EditPreferences;
    CFileManager* opener = OpenWindow(u"C:\\");
    CFileManager* other = OpenWindow(u"C:\\");
    // The window starts with its tree auto-expanding, so clicking that box turns it off.
    ASSERT_TRUE(opener->folderTree->AutoExpand());

    WhenDialogUp([](CSettingsDlg* dialog) {
        // Each click flips a flag from its starting value: the tree stops auto-expanding and the
        // classic address bar is switched on.
        Click(dialog, IDC_AUTO_EXPAND_TREE);
        Click(dialog, IDC_CLASSIC_ADDRESS_BAR);
        Click(dialog, IDOK);
    });
    // The command runs the modal dialog inside RouteCommand and returns true once handled.
    ASSERT_TRUE(opener->RouteCommand(static_cast<int>(ID_PREFERENCES)));
    EXPECT_FALSE(appState.autoExpandTree);
    EXPECT_FALSE(opener->folderTree->AutoExpand());
    // The global flag has changed, but only the window that opened the dialog is updated.
    EXPECT_TRUE(other->folderTree->AutoExpand()) << "other windows keep their tree until made anew";
    EXPECT_TRUE(opener->addressEdit->isVisible());
    // Only the opener shows the address edit; the other window keeps its earlier look.
    EXPECT_FALSE(other->addressEdit->isVisible());

    WhenDialogUp([](CSettingsDlg* dialog) {
        // Flips the classic address bar back off.
        Click(dialog, IDC_CLASSIC_ADDRESS_BAR);
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(opener->RouteCommand(static_cast<int>(ID_PREFERENCES)));
    // Turning the flag off hides the opener's address edit again at once.
    EXPECT_FALSE(opener->addressEdit->isVisible());
}

} // namespace
} // namespace frame_test
