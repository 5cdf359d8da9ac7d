// The file list's item commands: its context menus for every place and selection, rename
// in place, new folders and files, bookmarks and their organiser.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <optional>

#include "browser/browser_menu.h"
#include "browser_fixture.h"
#include "dialogs/bookmarks_dlg.h"
#include "dialogs/input_dlg.h"
#include "model/error_text.h"
#include "model/file_list.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/shown_names.h"
#include "platform/ui/dialog_builder.h"
#include "resources/dialogs/bookmarks_dialog.h"
#include "resources/dialogs/input_dialog.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"
#include "support/records.h"
#include "views/clipboard.h"

#include <sys/mount.h>

namespace browser_test {
namespace {

using test_support::Record;

// The menu as the user sees it: visible items joined by "|", "-" for a separator, a
// submenu as "Text[items]", "!" before the default item, "*" after a checked one and "~"
// after a greyed one.
QString MenuText(const QMenu* menu, const QString& joint = QStringLiteral("|"))
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            items << QStringLiteral("-");
            continue;
        }
        QString text = action->text();
        if (action->menu())
            text += QLatin1Char('[') + MenuText(action->menu(), QStringLiteral(",")) + QLatin1Char(']');
        if (action == menu->defaultAction())
            text.prepend(QLatin1Char('!'));
        if (action->isChecked())
            text += QLatin1Char('*');
        if (!action->isEnabled())
            text += QLatin1Char('~');
        items << text;
    }
    return items.join(joint);
}

QString ErrorText(DWORD code)
{
    QString text = QString::fromStdU16String(SystemErrorText(code));
    return text.remove(QLatin1Char('\r')).trimmed();
}

// A desktop whose text editor and terminal have names of their own and that has no disk
// utility, for the life of the object: the menus name the programs as it does. Without
// its terminal, its log viewer, which runs in one, cannot start.
class NamedDesktop {
public:
    explicit NamedDesktop(const fs::path& folder, bool withTerminal = true)
    {
        for (const char* name : {"PATH", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TERMINAL"})
            saved_.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
        fs::create_directories(folder / "applications");
        fs::create_directories(folder / "config");
        fs::create_directories(folder / "bin");
        std::ofstream(folder / "applications" / "tw-edit.desktop")
            << "[Desktop Entry]\nType=Application\nName=Named Editor\nExec=/bin/cat %f\nMimeType=text/plain;\n";
        std::ofstream(folder / "applications" / "tw-term.desktop")
            << "[Desktop Entry]\nType=Application\nName=Named Terminal\nExec=/bin/echo\n";
        std::ofstream(folder / "applications" / "tw-log.desktop")
            << "[Desktop Entry]\nType=Application\nName=Named Log "
               "Viewer\nTerminal=true\nExec=/bin/cat "
               "%f\nMimeType=text/x-log;\n";
        std::ofstream(folder / "config" / "mimeapps.list") << "[Default Applications]\ntext/plain=tw-edit.desktop\n";
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        if (withTerminal)
            setenv("TERMINAL", "/bin/echo", 1);
        else
            unsetenv("TERMINAL");
        setenv("PATH", (folder / "bin").c_str(), 1);
    }
    ~NamedDesktop()
    {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class ItemCommandsTest : public BrowserFixture {
protected:
    void TearDown() override
    {
        FillClipboard({}, false);
        if (CBookmarksDlg* organiser = CBookmarksDlg::Current())
            organiser->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        appState.bookmarkList.clear();
    }

    // Types `text` into the next input box and chooses OK.
    static void TypeIntoNextInput(const QString& text)
    {
        test_support::WhenModal<CInputDlg>([text](CInputDlg* dialog) {
            SetDlgItemText(dialog, IDC_INPUT_ANSWER, text);
            GetDlgItemAs<QPushButton>(dialog, IDOK)->click();
        });
    }

    // Keeps the text of the next error box, closing it.
    static void KeepNextBoxText(QString& text)
    {
        test_support::WhenModal<QMessageBox>([&text](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
    }

    int RowOf(const std::u16string& name) const
    {
        for (int row = 0; row < browser->fileList->GetSize(); ++row)
            if (RowName(row) == name)
                return row;
        return -1;
    }

    void Select(const std::u16string& name)
    {
        const int row = RowOf(name);
        ASSERT_GE(row, 0);
        QAbstractItemView* view = browser->ListWidget();
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Whether the context menu of the one selected item `name` offers Rename.
    bool RenameOffered(const std::u16string& name)
    {
        const int row = RowOf(name);
        std::unique_ptr<QMenu> menu(BuildPlaceMenu(browser->kind, browser->fileList.get(), {row}, 0, nullptr));
        QAction* rename = menu ? FindMenuCommand(menu.get(), ID_RENAME) : nullptr;
        return row >= 0 && rename && rename->isEnabled();
    }

    // Starts Rename on `name` and answers the name editor with `text` and Enter.
    QLineEdit* StartRename(const std::u16string& name)
    {
        // Editors closed before are gone first, so that only a new one is found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Select(name);
        browser->OnCommand(ID_RENAME);
        return browser->ListWidget()->viewport()->findChild<QLineEdit*>();
    }
    static void Commit(QLineEdit* editor, const QString& text)
    {
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        // The editor commits on its way out, once the key has been handled.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static void Cancel(QLineEdit* editor)
    {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

TEST_F(ItemCommandsTest, MenuForEveryPlaceSelectionAndClipboard)
{
    // Drive rows carry their letter, as the drive listing gives them.
    FileList drives;
    for (const auto& [name, letter] : {std::pair{u"C: [System]", u'C'}, std::pair{u"D:", u'D'}}) {
        FileDetail drive = Record(name, FILE_ATTRIBUTE_DIRECTORY);
        drive.driveLetter = letter;
        drives.Add(drive);
    }
    FileList items;
    items.Add(Record(u"notes.txt"));
    items.Add(Record(u"SETUP.EXE"));
    items.Add(Record(u"folder", FILE_ATTRIBUTE_DIRECTORY));
    items.Add(Record(u"README"));

    const NamedDesktop desktop(root / "named-desktop");
    const QString computerNone =
        QStringLiteral("R&efresh|-|&Manage disks~|-|Map &network drive|&Disconnect network drive");
    const QString folderTail = QStringLiteral("-|Cu&t|&Copy|&Paste|-|&Delete|Rena&me|-|P&roperties");
    const struct {
        LocationKind kind;
        const FileList* list;
        std::vector<int> rows;
        bool clipboardFull;
        int sortColumn;
        QString expected; // empty: no menu
    } cases[] = {
        {LocationKind::Computer, &drives, {}, true, 0, "Sort b&y[&Name*,&Size,&Type]|" + computerNone},
        // Computer has no date entry: a date key marks nothing.
        {LocationKind::Computer, &drives, {}, false, 2, "Sort b&y[&Name,&Size,&Type]|" + computerNone},
        {LocationKind::Computer, &drives, {0}, false, 0, "!&Open|Open in new &window|-|Rena&me~|E&ject~|-|P&roperties"},
        {LocationKind::Computer,
         &drives,
         {1},
         true,
         0,
         "!&Open|Open in new &window|-|&Paste|-|Rena&me~|E&ject~|-|P&roperties"},
        {LocationKind::Computer, &drives, {0, 1}, true, 0, "!&Open selected"},
        {LocationKind::Network, &items, {}, true, 0, ""},
        {LocationKind::Network, &items, {2}, true, 0, "!&Open|Open in new &window"},
        {LocationKind::Network, &items, {0, 2}, true, 0, "!&Open selected"},
        {LocationKind::Server, &items, {}, true, 0, ""},
        {LocationKind::Server, &items, {2}, false, 0, "!&Open|Open in new &window|-|&Copy|-|P&roperties"},
        {LocationKind::Server, &items, {2}, true, 0, "!&Open|Open in new &window|-|&Copy|&Paste|-|P&roperties"},
        {LocationKind::Server, &items, {0, 2}, true, 0, "!&Open selected|-|&Copy|-|P&roperties"},
        {LocationKind::Folder,
         &items,
         {},
         false,
         3,
         "Sort b&y[&Name,&Size,&Date modified,&Type*]|R&efresh|-|New &folder|New fil&e|-|P&roperties"},
        {LocationKind::Folder,
         &items,
         {},
         true,
         1,
         "Sort b&y[&Name,&Size*,&Date modified,&Type]|R&efresh|-|&Paste|-|New &folder|New fil&e|-|P&roperties"},
        // A file: no new window, no Paste, and the folder launches leave "Open in".
        {LocationKind::Folder,
         &items,
         {0},
         true,
         0,
         "!&Open|Open &in[Named Editor,Choose Program...]|-|Cu&t|&Copy|-|&Delete|Rena&me|-|P&roperties"},
        {LocationKind::Folder,
         &items,
         {3},
         false,
         0,
         "!&Open|Open &in[Named Editor,Choose Program...]|-|Cu&t|&Copy|-|&Delete|Rena&me|-|P&roperties"},
        // A program is run, never opened with a chosen program.
        {LocationKind::Folder,
         &items,
         {1},
         true,
         0,
         "!&Open|Open &in[Named Editor]|-|Cu&t|&Copy|-|&Delete|Rena&me|-|P&roperties"},
        {LocationKind::Folder,
         &items,
         {2},
         true,
         0,
         "!&Open|Open in new &window|Open &in[Tarnwick,Named Terminal]|" + folderTail},
        {LocationKind::Folder,
         &items,
         {2},
         false,
         0,
         "!&Open|Open in new &window|Open &in[Tarnwick,Named Terminal]|-|Cu&t|&Copy|-|&Delete|Rena&me|-|P&"
         "roperties"},
        {LocationKind::Folder, &items, {1, 2}, true, 0, "!&Open selected|-|Cu&t|&Copy|-|&Delete|-|P&roperties"},
        {LocationKind::None, &items, {0}, true, 0, ""},
    };
    for (const auto& c : cases) {
        FillClipboard(c.clipboardFull ? PathListRef::Of(u"C:\\x") : PathListRef(), false);
        std::unique_ptr<QMenu> menu(BuildPlaceMenu(c.kind, c.list, c.rows, c.sortColumn, nullptr));
        EXPECT_EQ((menu ? MenuText(menu.get()) : QString()).toStdString(), c.expected.toStdString())
            << "kind " << static_cast<int>(c.kind) << ", " << c.rows.size() << " rows, clipboard " << c.clipboardFull;
    }
}

TEST_F(ItemCommandsTest, OpeningAFileWhoseProgramCannotStartSaysWhy)
{
    const NamedDesktop desktop(root / "no-terminal", false);
    Show(MakeFolder("logs", {"app.log"}));
    Select(u"app.log");
    QString text;
    KeepNextBoxText(text);
    browser->OpenSelected(false);
    EXPECT_EQ(text, QStringLiteral("Named Log Viewer runs in a terminal, and no terminal emulator is installed."));
}

TEST_F(ItemCommandsTest, KeyboardMenuShowsAtThePointerAndSortsAsAHeaderClickDoes)
{
    Show(MakeFolder("menu", {"b.txt", "a.txt"}));
    QCursor::setPos(200, 150);
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::sendEvent(browser->ListWidget(), &shiftF10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pos(), QCursor::pos() + QPoint(1, 1));
    // The chosen command goes to the view.
    const int generation = browser->generation;
    FindMenuCommand(menu, ID_REFRESH)->trigger();
    menu->close();
    EXPECT_EQ(browser->generation, generation + 1);
    WaitShown();
    // Name is the key already: choosing it again reverses the order, as a second click would.
    ASSERT_TRUE(browser->OnCommand(ID_SORT_BY_NAME));
    EXPECT_FALSE(browser->sortAscending);
    EXPECT_EQ(RowName(0), u"b.txt");
    ASSERT_TRUE(browser->OnCommand(ID_SORT_BY_SIZE));
    EXPECT_EQ(browser->sortColumn, 1);
    EXPECT_TRUE(browser->sortAscending);
}

TEST_F(ItemCommandsTest, RenameSelectsTheStemAndRenamesTheRecordInPlace)
{
    const auto folder = MakeFolder("rename", {"report.final.doc", "a.txt"});
    Show(folder);
    QLineEdit* editor = StartRename(u"report.final.doc");
    ASSERT_NE(editor, nullptr);
    // The stem is selected once the editor's own select-all is done.
    EXPECT_TRUE(PumpUntil([&] { return editor->selectedText() == QStringLiteral("report.final"); }, 1000))
        << editor->selectedText().toStdString();
    Cancel(editor);
    EXPECT_TRUE(fs::exists(root / "c" / "rename" / "report.final.doc"));

    const int row = RowOf(u"a.txt");
    const WCHAR* typeBefore = (*browser->fileList)[row].typeText;
    const int generation = browser->generation;
    Commit(StartRename(u"a.txt"), QStringLiteral("a.jpg"));
    EXPECT_TRUE(fs::exists(root / "c" / "rename" / "a.jpg"));
    EXPECT_FALSE(fs::exists(root / "c" / "rename" / "a.txt"));
    // Same row, new name, the old type until the folder is listed again, and no reload.
    EXPECT_EQ(RowName(row), u"a.jpg");
    EXPECT_EQ((*browser->fileList)[row].typeText, typeBefore);
    EXPECT_TRUE(browser->ignoreNextChange);
    EXPECT_EQ(browser->generation, generation);
}

TEST_F(ItemCommandsTest, RenameActsOnTheItemItStartedOnEvenAfterAReSort)
{
    Show(MakeFolder("resort", {"a.txt", "b.txt"}));
    QLineEdit* editor = StartRename(u"a.txt");
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("c.txt"));
    // The rows swap places under the open editor, which keeps the text typed.
    browser->OnCommand(ID_SORT_BY_NAME);
    ASSERT_EQ(RowName(0), u"b.txt");
    EXPECT_EQ(editor->text(), QStringLiteral("c.txt"));
    Commit(editor, QStringLiteral("c.txt"));
    EXPECT_TRUE(fs::exists(root / "c" / "resort" / "b.txt"));
    EXPECT_TRUE(fs::exists(root / "c" / "resort" / "c.txt"));
    EXPECT_FALSE(fs::exists(root / "c" / "resort" / "a.txt"));
    EXPECT_EQ(RowName(1), u"c.txt");
}

TEST_F(ItemCommandsTest, ANameEditOpenWhileTheFolderReloadsRenamesNothing)
{
    const fs::path host = root / "c" / "unconfirmed";
    Show(MakeFolder("unconfirmed", {"banana.txt"}));
    ASSERT_NE(browser->changeHandle, INVALID_HANDLE_VALUE);

    // Something else changes in the folder while a new name is typed, not confirmed: the
    // edit stays open with its text, and the folder is not listed from under it.
    const QPointer<QLineEdit> editor = StartRename(u"banana.txt");
    ASSERT_FALSE(editor.isNull());
    editor->setText(QStringLiteral("partial.txt"));
    const int generation = browser->generation;
    std::ofstream(host / "arrived.txt") << "new";
    test_support::PumpFor(3000);
    EXPECT_TRUE(fs::exists(host / "banana.txt"));
    EXPECT_FALSE(fs::exists(host / "partial.txt"));
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(editor->text(), QStringLiteral("partial.txt"));
    EXPECT_EQ(browser->generation, generation);

    // Enter renames, and the change that waited is shown as well.
    Commit(editor, QStringLiteral("partial.txt"));
    EXPECT_TRUE(fs::exists(host / "partial.txt"));
    EXPECT_TRUE(PumpUntil([&] { return !browser->loading && RowOf(u"arrived.txt") >= 0; }, 8000));
    EXPECT_GE(RowOf(u"partial.txt"), 0);

    // A reload the user asks for ends an open edit without renaming.
    StartRename(u"partial.txt")->setText(QStringLiteral("other.txt"));
    browser->OnCommand(ID_REFRESH);
    WaitShown();
    test_support::PumpFor(100);
    EXPECT_TRUE(fs::exists(host / "partial.txt"));
    EXPECT_FALSE(fs::exists(host / "other.txt"));
}

TEST_F(ItemCommandsTest, RenameRefusesSlashesAndExistingNamesLosingNothing)
{
    const auto folder = MakeFolder("refuse", {"one.txt", "two.txt"});
    Show(folder);
    const struct {
        QString typed;
        DWORD error;
    } cases[] = {
        {QStringLiteral("sub/one.txt"), ERROR_INVALID_NAME},
        {QStringLiteral("../one.txt"), ERROR_INVALID_NAME},
        {QStringLiteral("two.txt"), ERROR_ALREADY_EXISTS},
    };
    for (const auto& c : cases) {
        QString shown;
        KeepNextBoxText(shown);
        Commit(StartRename(u"one.txt"), c.typed);
        ASSERT_TRUE(PumpUntil([&] { return !shown.isEmpty(); })) << c.typed.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("There was a problem while trying to rename the selected item:")));
        EXPECT_TRUE(shown.contains(ErrorText(c.error))) << shown.toStdString();
        EXPECT_EQ(RowName(RowOf(u"one.txt")), u"one.txt");
    }
    std::ifstream one(root / "c" / "refuse" / "one.txt"), two(root / "c" / "refuse" / "two.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(one), {}), "one.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(two), {}), "two.txt");
}

TEST_F(ItemCommandsTest, NewFolderAndFileTakeTheNameAsTypedAndNeverOverwrite)
{
    const auto folder = MakeFolder("create", {"exists.txt", "taken/"});
    Show(folder);
    const struct {
        UINT command;
        QString typed;
        DWORD error; // 0: created
    } cases[] = {
        {ID_NEW_FOLDER, QStringLiteral("  spaced out  "), 0},
        {ID_NEW_FILE, QStringLiteral(" notes .txt "), 0},
        {ID_NEW_FILE, QStringLiteral("exists.txt"), ERROR_FILE_EXISTS},
        {ID_NEW_FOLDER, QStringLiteral("taken"), ERROR_ALREADY_EXISTS},
        {ID_NEW_FILE, QStringLiteral("sub/notes.txt"), ERROR_INVALID_NAME},
        {ID_NEW_FOLDER, QStringLiteral("../outside"), ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        QString shown;
        if (c.error)
            KeepNextBoxText(shown);
        TypeIntoNextInput(c.typed);
        browser->OnCommand(static_cast<int>(c.command));
        WaitShown();
        const fs::path created = root / "c" / "create" / c.typed.toStdString();
        if (c.error) {
            EXPECT_TRUE(shown.contains(ErrorText(c.error))) << c.typed.toStdString() << ": " << shown.toStdString();
            EXPECT_TRUE(shown.contains(c.command == ID_NEW_FILE ? QStringLiteral("create the file")
                                                                : QStringLiteral("create the folder")));
            continue;
        }
        EXPECT_EQ(fs::is_directory(created), c.command == ID_NEW_FOLDER) << c.typed.toStdString();
        EXPECT_TRUE(fs::exists(created)) << c.typed.toStdString();
        EXPECT_GE(RowOf(c.typed.toStdU16String()), 0) << "the place is listed again";
    }
    std::ifstream kept(root / "c" / "create" / "exists.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "exists.txt");
}

// Names that a Linux folder may hold and a Windows path may not, each shown and typed
// with its real characters: the row, the title of a folder of that name, the rename
// editor, and names typed into the rename editor and the new-item box.
TEST_F(ItemCommandsTest, OddNamesAreShownAndTypedAsThemselves)
{
    const std::string names[] = {"a?b", "c:d", "e*f", "g\"h", "i<j>k|l", "m\\n"};
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        entries.push_back(name);
        entries.push_back("in " + name + "/");
    }
    const std::u16string folder = MakeFolder("odd", entries);
    Show(folder);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const QString shown = QString::fromStdString(name);
        const int row = RowOf(TypedName(shown.toStdU16String()));
        ASSERT_GE(row, 0);
        EXPECT_EQ(browser->ListWidget()->model()->index(row, 0).data().toString(), shown);

        QLineEdit* editor = StartRename(TypedName(shown.toStdU16String()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), shown);
        Commit(editor, QStringLiteral("renamed ") + shown);
        EXPECT_TRUE(fs::exists(root / "c" / "odd" / ("renamed " + name)));

        TypeIntoNextInput(QStringLiteral("new ") + shown);
        browser->OnCommand(ID_NEW_FOLDER);
        WaitShown();
        EXPECT_TRUE(fs::is_directory(root / "c" / "odd" / ("new " + name)));

        Show(folder + TypedName(u"in " + shown.toStdU16String()) + u'\\');
        EXPECT_EQ(frame.titles.back(), u"in " + shown.toStdU16String());
        Show(folder);
    }
}

TEST_F(ItemCommandsTest, NewItemGoesWhereTheViewWasWhenAskedAndTheDialogReadsAsAsked)
{
    const auto first = MakeFolder("first", {});
    const auto second = MakeFolder("second", {});
    Show(first);
    QString caption, prompt;
    test_support::WhenModal<CInputDlg>([&](CInputDlg* dialog) {
        caption = dialog->windowTitle();
        prompt = GetDlgItemText(dialog, IDC_INPUT_PROMPT);
        // The view moves on while the question is open.
        browser->Navigate(second, LocationKind::Folder, false);
        SetDlgItemText(dialog, IDC_INPUT_ANSWER, QStringLiteral("made"));
        GetDlgItemAs<QPushButton>(dialog, IDOK)->click();
    });
    browser->OnCommand(ID_NEW_FOLDER);
    EXPECT_EQ(caption, QStringLiteral("New Folder"));
    EXPECT_EQ(prompt, QStringLiteral("Enter a name for the new folder:"));
    EXPECT_TRUE(fs::is_directory(root / "c" / "first" / "made"));
    EXPECT_FALSE(fs::exists(root / "c" / "second" / "made"));

    // Cancel creates nothing; in Computer the command does nothing at all.
    test_support::WhenModal<CInputDlg>([](CInputDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New File"));
        EXPECT_EQ(GetDlgItemText(dialog, IDC_INPUT_PROMPT), QStringLiteral("Enter a name for the new file:"));
        SetDlgItemText(dialog, IDC_INPUT_ANSWER, QStringLiteral("never"));
        GetDlgItemAs<QPushButton>(dialog, IDCANCEL)->click();
    });
    WaitShown();
    browser->OnCommand(ID_NEW_FILE);
    EXPECT_FALSE(fs::exists(root / "c" / "second" / "never"));
    Show(u"", LocationKind::Computer);
    EXPECT_TRUE(browser->OnCommand(ID_NEW_FILE));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ItemCommandsTest, BookmarksOrganiserEdgeCases)
{
    std::vector<std::unique_ptr<CFileBrowser>>& opened = RecordNewWindows();
    const auto folder = MakeFolder("marked", {});
    appState.bookmarkList = {Location(LocationKind::Server, u"\\\\server\\"), Location(LocationKind::Folder, u"C:\\")};
    Show(folder);

    ASSERT_TRUE(browser->OnCommand(ID_ORGANIZE_BOOKMARKS));
    CBookmarksDlg* organiser = CBookmarksDlg::Current();
    ASSERT_NE(organiser, nullptr);
    EXPECT_EQ(organiser->windowTitle(), QStringLiteral("Bookmarks"));
    browser->OnCommand(ID_ORGANIZE_BOOKMARKS);
    EXPECT_EQ(CBookmarksDlg::Current(), organiser) << "one organiser in the process";

    // Twice on one place gives two bookmarks, shown at once in the open organiser.
    browser->OnCommand(ID_BOOKMARK_THIS);
    browser->OnCommand(ID_BOOKMARK_THIS);
    QAbstractItemView* list = organiser->List();
    ASSERT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(list->model()->index(3, 0).data().toString(), QString::fromStdU16String(folder));
    EXPECT_EQ(appState.bookmarkList[2].focusedItem, -1);
    const auto image = [&](int row) { return list->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>(); };
    EXPECT_NE(image(0).pixmap(16).toImage(), image(1).pixmap(16).toImage()) << "a server and a folder image";
    EXPECT_EQ(image(1).pixmap(16).toImage(), image(2).pixmap(16).toImage());

    const auto paths = [] {
        std::u16string text;
        for (const Location& place : appState.bookmarkList)
            text += place.path + u';';
        return text;
    };
    const auto click = [&](int id) { GetDlgItemAs<QPushButton>(organiser, id)->click(); };
    const std::u16string start = paths();
    // Nothing selected: none of the buttons does anything.
    for (int id : {IDC_BOOKMARK_UP, IDC_BOOKMARK_DOWN, IDC_BOOKMARK_REMOVE})
        click(id);
    EXPECT_EQ(paths(), start);
    list->setCurrentIndex(list->model()->index(0, 0));
    click(IDC_BOOKMARK_UP);
    EXPECT_EQ(paths(), start) << "the first cannot go up";
    click(IDC_BOOKMARK_DOWN);
    EXPECT_EQ(organiser->SelectedRow(), 1) << "the moved bookmark stays selected";
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(appState.bookmarkList[1].path, u"\\\\server\\");
    list->setCurrentIndex(list->model()->index(3, 0));
    click(IDC_BOOKMARK_DOWN);
    EXPECT_EQ(organiser->SelectedRow(), 3) << "the last cannot go down";
    click(IDC_BOOKMARK_REMOVE);
    EXPECT_EQ(appState.bookmarkList.size(), 3u);
    EXPECT_EQ(list->model()->rowCount(), 3);

    // Enter and Escape leave it open.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(list, &press);
        QApplication::processEvents();
        EXPECT_TRUE(organiser->isVisible());
    }

    // Each double click opens the selected bookmark in a new window, even a second time.
    list->setCurrentIndex(list->model()->index(0, 0));
    for (int i = 0; i < 2; ++i) {
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 200), QPointF(5, 200), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &twice);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]->path, u"C:\\");
    EXPECT_TRUE(organiser->isVisible());

    // Only the close box ends it.
    const QPointer<CBookmarksDlg> gone = organiser;
    organiser->close();
    EXPECT_EQ(CBookmarksDlg::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    ForgetNewWindows(opened);
}

TEST_F(ItemCommandsTest, DriveLabelsAreEditedBareOnlyOnDrivesThatKeepThem)
{
    const std::string missing = test_support::LoopImagesMissing();
    TW_NEEDS(missing.empty(), missing);
    // This process moves into a mount namespace of its own; the image vanishes with it.
    const std::string entered = test_support::EnterRootPrivateMounts();
    TW_NEEDS(entered.empty(), entered);
    const fs::path image = root / "label.ext4";
    const fs::path folder = root / "labelled";
    ASSERT_TRUE(test_support::MountExt4Image(image, folder, "Before"));
    struct RestoreDrives {
        std::string table = std::getenv("TARNWICK_DRIVES");
        ~RestoreDrives()
        {
            ::setenv("TARNWICK_DRIVES", table.c_str(), 1);
            ReloadDriveTable();
        }
    } restore;
    const std::string drives =
        "C=" + (root / "c").string() + ";D=" + folder.string() + "|Before;E=" + (root / "c").string() + "|Disc|cdrom";
    ::setenv("TARNWICK_DRIVES", drives.c_str(), 1);
    ReloadDriveTable();
    Show(u"", LocationKind::Computer);

    // The edit starts with the bare label, wholly selected; the new one is written to the disk.
    QLineEdit* editor = StartRename(u"D: [Before]");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Before"));
    Commit(editor, QStringLiteral("After"));
    WaitShown();
    EXPECT_GE(RowOf(u"D: [After]"), 0);
    std::string onDisk;
    ASSERT_TRUE(test_support::RunProgram({"e2label", image.string()}, &onDisk));
    EXPECT_EQ(onDisk, "After\n");
    // Cleared and committed: the label goes.
    Commit(StartRename(u"D: [After]"), QString());
    WaitShown();
    EXPECT_GE(RowOf(u"D:"), 0);

    // A CD keeps its label: no edit starts.
    EXPECT_EQ(StartRename(u"E: [Disc]"), nullptr);
    EXPECT_TRUE(RenameOffered(u"D:"));

    ::umount(folder.c_str());
}

TEST_F(ItemCommandsTest, RelabelIsOfferedOnlyWhereALabelCanBeWritten)
{
    // A folder inside another file system, a tmpfs and a CD: none can take a label, so
    // Rename is greyed out and F2 opens no edit that could only fail after typing.
    const test_support::ScopedDriveTable drives("C=" + (root / "c").string() +
                                                ";D=/dev/shm;E=" + (root / "c").string() + "|Disc|cdrom");
    Show(u"", LocationKind::Computer);
    for (const char16_t* name : {u"C:", u"D:", u"E: [Disc]"}) {
        EXPECT_FALSE(RenameOffered(name)) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(StartRename(name), nullptr) << QString::fromUtf16(name).toStdString();
    }
}

} // namespace
} // namespace browser_test
