// The properties dialogs as a user meets them: which one the command opens, what each
// shows, and how the counting ones live and go while their worker runs.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/path_list_ref.h"
#include "platform/kernel/volumes.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/window_count.h"
#include "properties/drive_properties_dlg.h"
#include "properties/engine/used_space.h"
#include "properties/file_properties_dlg.h"
#include "properties/folder_properties_dlg.h"
#include "properties/multi_properties_dlg.h"
#include "properties/show_properties.h"
#include "resources/dialogs/properties_dialogs.h"
#include "support/temp_drives.h"
#include "support/test_app.h"
#include "views/item_services.h"
#include "windows_path.h"

namespace {

namespace fs = std::filesystem;

// The properties dialogs open now, of one class.
template <class Dialog>
std::vector<Dialog*> OpenDialogs()
{
    // Only visible windows are collected, so a dialog that has been closed but not yet deleted is
    // not found; qobject_cast gives null for windows of any other class, and those are passed
    // over.
    std::vector<Dialog*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog->isVisible())
            found.push_back(dialog);
    return found;
}

void Close(QWidget* dialog)
{
    // Clicking the Cancel button by its id closes the dialog through its own handler, as a user
    // would, rather than by hiding or deleting it from outside.
    GetDlgItemAs<QPushButton>(dialog, IDCANCEL)->click();
}

// Runs the event loop, deletions the loop would carry out included, until `dialog` is
// gone; false when it stays.
template <class Dialog>
bool Gone(const QPointer<Dialog>& dialog)
{
    // Each pass sends the posted DeferredDelete events by hand, since deleteLater deletions are
    // not carried out by a bare processEvents pump outside a running event loop.
    return test_support::PumpUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    });
}

std::string Text(const QWidget* dialog, int id)
{
    // Converting to std::string lets EXPECT_EQ compare with plain literals and print both sides
    // readably on failure.
    return GetDlgItemText(dialog, id).toStdString();
}

PathListRef Paths(const std::vector<std::u16string>& paths)
{
    // The paths are added in the order given; an empty vector gives an empty list.
    PathListRef list = PathListRef::New();
    for (const std::u16string& path : paths)
        list->Add(path);
    return list;
}

class PropertiesDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The application is set up first, as no dialog can be made without one.
        test_support::TestApp();
        // Drive D carries the label Backup and C has none, which the drive test reads back in the
        // window titles.
        drives = test_support::UseTempDrives("properties", {{'C', "c"}, {'D', "d", "Backup"}, {'E', "e"}});
        // A drive whose folder has gone cannot be asked about.
        fs::remove(drives / "e");
    }
    // Removing the drives folder takes every test's folder with it.
    static void TearDownTestSuite() { fs::remove_all(drives); }

    void SetUp() override
    {
        // Each test works in its own folder on drive C, named after the test, so no test sees
        // another's files.
        dir = drives / "c" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);
        // TearDown compares the window count against this figure taken before the test opens
        // anything.
        windowsAtStart = openWindowCount;
    }
    void TearDown() override
    {
        // Every properties dialog left over is deleted, hidden ones included, so a failed test
        // does not leave windows for the next one.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CPropertiesDlg*>(window))
                delete window;
        EXPECT_EQ(openWindowCount, windowsAtStart) << "each dialog leaves the window count when it goes";
    }

    void File(const std::string& relative, std::size_t size)
    {
        // Parent folders are made first, so a nested name such as "folder/a" works; the file holds
        // `size` bytes of 'x'.
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary) << std::string(size, 'x');
    }
    std::u16string Path(const std::string& relative = {}) const
    {
        // With no argument this is the test's own folder.
        return WindowsPathOf(relative.empty() ? dir : dir / relative);
    }

    // The one counting dialog on show, once its count has been shown finished.
    template <class Dialog>
    Dialog* Counted()
    {
        const auto dialogs = OpenDialogs<Dialog>();
        EXPECT_EQ(dialogs.size(), 1u);
        // Null is returned on any other count, so each caller must ASSERT_TRUE on the result
        // before using it.
        if (dialogs.size() != 1)
            return nullptr;
        Dialog* dialog = dialogs.front();
        // The bar is hidden only when the count is done, so this waits for the finished totals
        // rather than a first poll.
        EXPECT_TRUE(test_support::PumpUntil([&] { return !GetDlgItem(dialog, IDC_PROPERTIES_BAR)->isVisible(); }))
            << "the marquee goes when the count is done";
        return dialog;
    }

    static inline fs::path drives;
    fs::path dir;
    int windowsAtStart = 0;
};

TEST_F(PropertiesDialogs, FolderShowsItsTotalsOnceCounted)
{
    // The hidden case shows the tally: .dotfile and .dotfolder are the 2 hidden entries, while
    // inner counts as a file but not as hidden, giving 2 files, 1 folder and 7 bytes. By these
    // expectations up to 999 only the exact bytes show, at 1000 they are repeated in brackets, and
    // from 1001 a KB figure leads.
    const struct {
        std::vector<std::pair<const char*, std::size_t>> files; // with their sizes
        std::vector<const char*> folders;
        const char* size;
        const char* contents;
    } cases[] = {
        {{}, {}, "0 bytes", "Empty"},
        {{{"f", 1}}, {"sub"}, "1 byte", "1 file  and 1 folder "},
        {{{".dotfile", 3}, {".dotfolder/inner", 4}}, {}, "7 bytes", "2 files and 1 folder  (2 hidden)"},
        {{{"f", 999}}, {}, "999 bytes", "1 file "},
        {{{"f", 1000}}, {}, "1000 bytes (1000 bytes)", "1 file "},
        {{{"f", 1001}}, {}, "1.0 KB (1001 bytes)", "1 file "},
    };
    // Each case gets its own folder, case0, case1 and so on, so earlier cases' files never add to
    // a later count.
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "case" + std::to_string(n++);
        fs::create_directory(dir / name);
        for (const auto& [file, size] : c.files)
            File(name + "/" + file, size);
        for (const char* folder : c.folders)
            fs::create_directory(dir / name / folder);

        // A single folder selection with no owner opens the folder dialog as a window of its own.
        OpenItemProperties(nullptr, Paths({Path(name)}));
        const auto shown = OpenDialogs<CFolderPropertiesDlg>();
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown.front()->windowTitle().toStdString(), "Properties of " + name);
        EXPECT_EQ(Text(shown.front(), IDC_PROPERTIES_NAME), name);
        // An open dialog adds one to the window count.
        EXPECT_EQ(openWindowCount, windowsAtStart + 1);
        // Nothing is shown of the count before the first poll.
        EXPECT_EQ(Text(shown.front(), IDC_PROPERTIES_SIZE), "") << name;
        EXPECT_EQ(Text(shown.front(), IDC_PROPERTIES_CONTENTS), "") << name;

        CFolderPropertiesDlg* dialog = Counted<CFolderPropertiesDlg>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(Text(dialog, IDC_PROPERTIES_SIZE), c.size) << name;
        EXPECT_EQ(Text(dialog, IDC_PROPERTIES_CONTENTS), c.contents) << name;
        // The folder exists on a local drive, so its time can be read; the share test below shows
        // "Unknown" where it cannot.
        EXPECT_NE(Text(dialog, IDC_PROPERTIES_MODIFIED), "Unknown");

        // Closed after the count, the window goes at once.
        const QPointer<QWidget> watched = dialog;
        // The count is finished here, so nothing holds the dialog back once it is closed.
        Close(dialog);
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_TRUE(Gone(watched));
        EXPECT_EQ(openWindowCount, windowsAtStart);
    }
}

TEST_F(PropertiesDialogs, SeveralItemsCountTogether)
{
    // Together these give 10 + 20 + 1 + 2 + 3 = 36 bytes.
    File("one", 10);
    File("two", 20);
    File("folder/a", 1);
    File("folder/b", 2);
    File("folder/c", 3);
    // Three items together open the dialog for several items.
    OpenItemProperties(nullptr, Paths({Path("one"), Path("two"), Path("folder")}));
    auto* dialog = Counted<CMultiPropertiesDlg>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Properties of 3 items");
    EXPECT_FALSE(GetDlgItemAs<QLabel>(dialog, IDC_PROPERTIES_ICON)->pixmap().isNull()) << "the template's icon";
    EXPECT_EQ(Text(dialog, IDC_PROPERTIES_SIZE), "36 bytes");
    // The two selected files and the three in the selected folder.
    EXPECT_EQ(Text(dialog, IDC_PROPERTIES_CONTENTS), "5 files and 1 folder ");
}

// A folder whose count takes a while: cancelling is looked at once per folder, and
// one very large folder is read to its end.
void MakeLargeFolder(const fs::path& folder)
{
    // The 20000 files are empty, so the count is slow only by the number of entries, leaving time
    // to close the dialog mid-count.
    fs::create_directories(folder);
    for (int i = 0; i < 20000; ++i)
        std::ofstream(folder / ("f" + std::to_string(i)));
}

TEST_F(PropertiesDialogs, ClosedDuringTheCountItGoesOnlyAfterTheWorker)
{
    MakeLargeFolder(dir / "large");
    // The test's folder itself is selected, so the large folder is walked inside it.
    OpenItemProperties(nullptr, Paths({Path()}));
    auto dialogs = OpenDialogs<CFolderPropertiesDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    QPointer<CFolderPropertiesDlg> dialog = dialogs.front();
    // The totals are held here, so they outlive the dialog and can be read after it is gone.
    const std::shared_ptr<FolderStats> stats = dialog->stats;
    bool finishedWhenDestroyed = false;
    // The lambda records whether the worker had finished at the moment of destruction; the locals
    // it captures by reference stay alive, because the test pumps until the dialog is gone.
    QObject::connect(dialog, &QObject::destroyed,
                     [&] { finishedWhenDestroyed = stats->finished.load(std::memory_order_acquire); });

    Close(dialog);
    // This is sampled right after closing; when a fast machine has already finished the count, the
    // in-between checks are skipped as they no longer apply.
    const bool stillCounting = !stats->finished.load(std::memory_order_acquire);
    EXPECT_FALSE(dialog->isVisible()) << "hidden at once";
    if (stillCounting) {
        EXPECT_FALSE(dialog.isNull());
        EXPECT_EQ(openWindowCount, windowsAtStart + 1) << "still counted while its worker runs";
    }
    ASSERT_TRUE(Gone(dialog));
    EXPECT_TRUE(finishedWhenDestroyed) << "destroyed only once the worker had finished";
    EXPECT_EQ(openWindowCount, windowsAtStart);
    // Closing mid-count sets the cancel flag the worker reads.
    EXPECT_TRUE(stats->cancelled.load());
}

TEST_F(PropertiesDialogs, DestroyedWithItsOwnerTheCountEndsUnattended)
{
    MakeLargeFolder(dir / "large");
    auto* owner = new QWidget;
    // The large folder and the test folder holding it are both selected, so the dialog for several
    // items opens with a parent.
    OpenItemProperties(owner, Paths({Path("large"), Path()}));
    const auto dialogs = OpenDialogs<CMultiPropertiesDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    const std::shared_ptr<FolderStats> stats = dialogs.front()->stats;
    delete owner; // takes the dialog with it; the worker writes on into the shared totals
    // Deleting the owner deleted the dialog with it, so no such dialog remains on show.
    EXPECT_TRUE(OpenDialogs<CMultiPropertiesDlg>().empty());
    // Only the shared totals are left; the worker must still reach its end and set finished.
    ASSERT_TRUE(test_support::PumpUntil([&] { return stats->finished.load(std::memory_order_acquire); }));
}

TEST_F(PropertiesDialogs, FileShowsSizePathAndTimes)
{
    File("report.txt", 1000);
    OpenItemProperties(nullptr, Paths({Path("report.txt")}));
    const auto dialogs = OpenDialogs<CFilePropertiesDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    CFilePropertiesDlg* dialog = dialogs.front();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Properties of report.txt");
    // Comparing the UTF-16 texts avoids any lossy conversion of the path.
    EXPECT_EQ(GetDlgItemText(dialog, IDC_PROPERTIES_PATH).toStdU16String(), Path("report.txt"));
    // At exactly 1000 bytes the exact size is repeated in brackets, as in the folder cases.
    EXPECT_EQ(Text(dialog, IDC_PROPERTIES_SIZE), "1000 bytes (1000 bytes)");
    EXPECT_NE(Text(dialog, IDC_PROPERTIES_TYPE), "");
    EXPECT_NE(Text(dialog, IDC_PROPERTIES_MODIFIED), "Unknown");
    EXPECT_NE(Text(dialog, IDC_PROPERTIES_ACCESSED), "Unknown");
    EXPECT_EQ(openWindowCount, windowsAtStart + 1);
    const QPointer<QWidget> watched = dialog;
    Close(dialog);
    ASSERT_TRUE(Gone(watched));
}

// The first row, from the top of `area` in `picture`, holding a pixel much darker than
// `ground`: the top of the text drawn there; -1 when there is none.
int FirstInkRow(const QImage& picture, const QRect& area, const QColor& ground)
{
    // Rows are scanned from the top, so the first row with any dark enough pixel is the top of the
    // text.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ground.lightness() - picture.pixelColor(x, y).lightness() > 100)
                return y;
    return -1;
}

TEST_F(PropertiesDialogs, ReadOnlyFieldsLieOnTheDialogsGroundInLineWithTheirLabels)
{
    File("fields.txt", 5);
    OpenItemProperties(nullptr, Paths({Path("fields.txt")}));
    const auto dialogs = OpenDialogs<CFilePropertiesDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    CFilePropertiesDlg* dialog = dialogs.front();
    // The dialog is rendered once, and each label and field is then looked at inside its own
    // geometry in this picture.
    const QImage picture = dialog->grab().toImage();
    const QColor ground = dialog->palette().color(QPalette::Window);

    // Each label and its field: the tops of their texts on one line.
    const struct {
        const char* label;
        int field;
    } rows[] = {{"Path:", IDC_PROPERTIES_PATH}, {"Type:", IDC_PROPERTIES_TYPE}, {"Size:", IDC_PROPERTIES_SIZE}};
    for (const auto& row : rows) {
        const QLabel* label = nullptr;
        // Labels are matched by their exact text; when several match, the last one found is used.
        for (const QLabel* candidate : dialog->findChildren<QLabel*>())
            if (candidate->text() == QLatin1String(row.label))
                label = candidate;
        ASSERT_NE(label, nullptr) << row.label;
        const QWidget* field = GetDlgItem(dialog, row.field);
        const int labelTop = FirstInkRow(picture, label->geometry(), ground);
        const int fieldTop = FirstInkRow(picture, field->geometry(), ground);
        ASSERT_GE(labelTop, 0) << row.label;
        ASSERT_GE(fieldTop, 0) << row.label;
        // One pixel of difference is allowed between the tops of the label's and the field's text.
        EXPECT_LE(std::abs(labelTop - fieldTop), 1)
            << row.label << " label at " << labelTop << ", text at " << fieldTop;
    }
    // Past the end of its short text ("5 bytes") the field shows the dialog's ground.
    const QRect size = GetDlgItem(dialog, IDC_PROPERTIES_SIZE)->geometry();
    // Two pixels in from the right edge keeps the check off the field's border.
    EXPECT_EQ(picture.pixelColor(size.right() - 2, size.center().y()), ground);
    Close(dialog);
}

TEST_F(PropertiesDialogs, ShareRootTimesAreUnknown)
{
    // Taken as a folder without asking; nobody answers there, so the count finds nothing.
    OpenItemProperties(nullptr, Paths({u"\\\\127.0.0.1\\share"}));
    const auto dialogs = OpenDialogs<CFolderPropertiesDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    // The title names the last part of the share path.
    EXPECT_EQ(dialogs.front()->windowTitle().toStdString(), "Properties of share");
    for (int id : {IDC_PROPERTIES_CREATED, IDC_PROPERTIES_MODIFIED, IDC_PROPERTIES_ACCESSED})
        EXPECT_EQ(Text(dialogs.front(), id), "Unknown");
}

TEST_F(PropertiesDialogs, DriveShowsLabelCapacityAndUsedShare)
{
    // C has no label, so its name is the letter alone; D adds its label in brackets.
    const struct {
        const char16_t* root;
        const char* name;
    } cases[] = {{u"C:\\", "C:"}, {u"D:\\", "D: [Backup]"}};
    for (const auto& c : cases) {
        OpenDriveProperties(nullptr, c.root);
        const auto dialogs = OpenDialogs<CDrivePropertiesDlg>();
        ASSERT_EQ(dialogs.size(), 1u) << c.name;
        CDrivePropertiesDlg* dialog = dialogs.front();
        EXPECT_EQ(dialog->windowTitle().toStdString(), std::string("Properties of ") + c.name);
        EXPECT_EQ(Text(dialog, IDC_PROPERTIES_NAME), c.name);
        EXPECT_NE(Text(dialog, IDC_DRIVE_FILE_SYSTEM), "");
        EXPECT_NE(Text(dialog, IDC_DRIVE_CAPACITY).find(" used out of "), std::string::npos);
        ULARGE_INTEGER freeToCaller{}, total{};
        // The same free-space query is made here, so the expected bar position is worked out as
        // the dialog does.
        ASSERT_TRUE(GetDiskFreeSpaceExW(c.root, &freeToCaller, &total, nullptr));
        auto* bar = GetDlgItemAs<QProgressBar>(dialog, IDC_PROPERTIES_BAR);
        // The used-space bar stands upright.
        EXPECT_EQ(bar->orientation(), Qt::Vertical);
        // The disk under the test may change a little meanwhile.
        EXPECT_NEAR(bar->value(), UsedSpaceBarFor(FreePercent(freeToCaller.QuadPart, total.QuadPart)).position, 1);
        // Each dialog is deleted before the next case, so exactly one drive dialog is found each
        // time.
        delete dialog;
    }
}

TEST_F(PropertiesDialogs, ADriveThatCannotBeAskedIsReportedAndShowsNothing)
{
    std::string reported;
    // The handler is set up before the call, as the modal box would block the call until answered;
    // it keeps the text and accepts the box.
    test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
        reported = box->text().toStdString();
        box->accept();
    });
    OpenDriveProperties(nullptr, u"E:\\");
    EXPECT_NE(reported.find("There was a problem while trying to obtain drive information:"), std::string::npos)
        << reported;
    // After the error is reported, no drive dialog is left open.
    EXPECT_TRUE(OpenDialogs<CDrivePropertiesDlg>().empty());
}

TEST_F(PropertiesDialogs, TheItemCommandsReachTheDialogThatFitsTheItems)
{
    File("file", 5);
    File("folder/x", 1);
    // The services are installed before the first Show call below.
    InstallPropertiesServices();
    enum class Shown { Folder, File, Multi, ErrorBox };
    const struct {
        std::vector<std::u16string> items;
        Shown shown;
        std::string name;
    } cases[] = {
        {{Path("folder")}, Shown::Folder, "folder"},
        {{Path("file")}, Shown::File, "file"},
        {{Path("file"), Path("folder")}, Shown::Multi, "2 items"},
        {{Path("vanished")}, Shown::ErrorBox, ""},
    };
    for (const auto& c : cases) {
        std::string reported;
        // Only the error case sets up an answer for a modal box, as the other cases show none.
        if (c.shown == Shown::ErrorBox) {
            test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
                reported = box->text().toStdString();
                box->accept();
            });
        }
        // As the list, the tree and the search results ask for them.
        ShowItemProperties(nullptr, Paths(c.items));
        // Exactly one kind of dialog opens for each case, and none opens for the vanished item.
        EXPECT_EQ(OpenDialogs<CFolderPropertiesDlg>().size(), c.shown == Shown::Folder ? 1u : 0u) << c.name;
        EXPECT_EQ(OpenDialogs<CFilePropertiesDlg>().size(), c.shown == Shown::File ? 1u : 0u) << c.name;
        EXPECT_EQ(OpenDialogs<CMultiPropertiesDlg>().size(), c.shown == Shown::Multi ? 1u : 0u) << c.name;
        if (c.shown == Shown::ErrorBox) {
            EXPECT_NE(reported.find("There was a problem while trying to access the selected item:"), std::string::npos)
                << reported;
        }
        // For the error case no dialog is on show, so its empty name is never compared; every
        // dialog found is deleted, so the next case counts from zero.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<CPropertiesDlg*>(window); dialog && dialog->isVisible()) {
                EXPECT_EQ(dialog->windowTitle().toStdString(), "Properties of " + c.name);
                delete dialog;
            }
        }
    }
    // The drive command ends up in the same drive dialog, with D's label in the title.
    ShowDriveProperties(nullptr, u"D:\\");
    ASSERT_EQ(OpenDialogs<CDrivePropertiesDlg>().size(), 1u);
    EXPECT_EQ(OpenDialogs<CDrivePropertiesDlg>().front()->windowTitle().toStdString(), "Properties of D: [Backup]");
}

} // namespace
