/*
 * Tests for the file-operation progress window and its replace and error questions, driven through
 * a real event loop. Each test fills in a CFileOpDlg's kind, sources and destination, then calls
 * Create to start it. The window deletes itself when the work ends, so tests hold it in a QPointer
 * and pump events until that pointer becomes null. Questions raised by the worker are answered by
 * WhenModal callbacks or by a timer script, which act inside whatever event loop is running. The
 * suite's setup runs once, and each test gets its own scratch folder.
 */
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include <gtest/gtest.h>

#include "fileop_test_support.h"
#include "fileops/engine/file_op_worker.h"
#include "fileops/file_op_dlg.h"
#include "fileops/file_op_question_dlgs.h"
#include "model/path_list.h"
#include "platform/ui/window_count.h"
#include "resources/dialogs/file_op_dialog.h"
#include "resources/dialogs/file_op_error_dialog.h"
#include "resources/dialogs/file_op_replace_dialog.h"
#include "state/app_state.h"
#include "support/test_app.h"

namespace fs = std::filesystem;
using test_support::PumpFor;
using test_support::PumpUntil;
using test_support::TestApp;
using test_support::WhenModal;

namespace {

// Sends only a KeyPress, synchronously, with no matching release; the tests use it to show that
// Return and Escape do not close a question.
void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Counts the Show events that reach a watched widget, so a count of zero proves the window never
// became visible.
class ShowCounter : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a Show event and 0 for anything else; returning false lets
        // every event carry on to the widget.
        shows += event->type() == QEvent::Show;
        return false;
    }
};

// Builds the list on the heap and returns it to be stored in a dialog's sources field; nothing
// here frees it.
PathList* Paths(std::initializer_list<std::u16string> paths)
{
    auto* list = new PathList;
    for (const auto& path : paths)
        list->Add(path);
    return list;
}

class FileOpDialogs : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the application object and the root-drive
    // setting are shared by every test.
    static void SetUpTestSuite()
    {
        TestApp();
        UseRootDrive();
    }
    // A copy of src<n>/a ("new") into dst<n>, where an "a" ("old") already exists, not
    // yet started.
    QPointer<CFileOpDlg> CopyOntoExisting(const std::string& n = {})
    {
        // The suffix keeps two operations in one test apart: n = "0" gives src0/a copied into
        // dst0, where dst0/a already exists.
        MakeFolders(scratch.host("src" + n));
        MakeFolders(scratch.host("dst" + n));
        WriteHostFile(scratch.host("src" + n + "/a"), "new");
        WriteHostFile(scratch.host("dst" + n + "/a"), "old");
        auto* dialog = new CFileOpDlg;
        dialog->kind = FileOpKind::Copy;
        dialog->sources = Paths({scratch.win("src" + n + "/a")});
        // The destination ends in a backslash, and the dialog shows it back in exactly that form
        // (checked further down).
        dialog->destination = scratch.win("dst" + n) + u'\\';
        return dialog;
    }

    ScratchFolder scratch;
};

TEST_F(FileOpDialogs, TitleAndLabelsFollowTheKindAndAQuickOperationNeverShows)
{
    struct Case {
        FileOpKind kind;
        int count;
        const char* title;
        const char* verb;
    };
    // The singular titles end in a space that the plural one lacks; the comparison is exact, so
    // that space is checked too.
    const Case cases[] = {
        {FileOpKind::Copy, 1, "Copying 1 item ", "Copying"},
        {FileOpKind::Move, 2, "Moving 2 items", "Moving"},
        {FileOpKind::Delete, 1, "Deleting 1 item ", "Deleting"},
    };
    // Taken before each dialog is created, so the +1 after Create and the return to this value
    // after closing show that the dialog counts itself in and out.
    const int windowsBefore = openWindowCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh folder for each case keeps one case's files out of the next case's sources.
        ScratchFolder folder;
        MakeFolders(folder.host("dst"));
        auto* sources = new PathList;
        for (int i = 0; i < c.count; ++i) {
            WriteHostFile(folder.host("f" + std::to_string(i)), "x");
            sources->Add(folder.win("f" + std::to_string(i)));
        }
        QPointer<CFileOpDlg> dialog = new CFileOpDlg;
        ShowCounter counter;
        dialog->installEventFilter(&counter);
        dialog->kind = c.kind;
        dialog->sources = sources;
        // A delete has no destination; its "to" label and destination field are expected to be
        // hidden.
        if (c.kind != FileOpKind::Delete)
            dialog->destination = folder.win("dst") + u'\\';
        dialog->Create();

        EXPECT_EQ(openWindowCount, windowsBefore + 1);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_VERB), QString::fromUtf8(c.verb));
        EXPECT_EQ(GetDlgItem(dialog, IDC_FILE_OP_TO)->isHidden(), c.kind == FileOpKind::Delete);
        EXPECT_EQ(GetDlgItem(dialog, IDC_FILE_OP_DESTINATION)->isHidden(), c.kind == FileOpKind::Delete);
        if (c.kind != FileOpKind::Delete) {
            EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_DESTINATION).toStdU16String(), folder.win("dst") + u'\\');
        }
        // A range of 0 to 0 makes a QProgressBar show a busy indicator instead of a percentage.
        EXPECT_EQ(GetDlgItemAs<QProgressBar>(dialog, IDC_FILE_OP_PROGRESS)->maximum(), 0) << "a marquee";

        ASSERT_TRUE(PumpUntil([&] { return dialog.isNull(); })) << "the window closes itself at a poll";
        EXPECT_EQ(counter.shows, 0) << "an operation that ends within half a second shows no window";
        EXPECT_EQ(openWindowCount, windowsBefore);
    }
}

TEST_F(FileOpDialogs, ALongOperationShowsAndAsksWindowModalQuestions)
{
    // The replace question comes up because dst/a already holds "old".
    QPointer<CFileOpDlg> dialog = CopyOntoExisting();

    bool asked = false;
    // The worker waits on the question; the progress window shows at its first poll
    // meanwhile, and then the user answers.
    WhenModal<CFileOpReplaceDlg>(
        [&](CFileOpReplaceDlg* question) {
            asked = true;
            EXPECT_EQ(question->windowTitle(), QStringLiteral("File Replace"));
            EXPECT_EQ(question->parentWidget(), dialog.data());
            EXPECT_EQ(question->windowModality(), Qt::WindowModal);
            EXPECT_FALSE(question->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(GetDlgItemText(question, IDC_REPLACE_MESSAGE),
                      QStringLiteral("The destination file already exists:"));
            EXPECT_EQ(GetDlgItemText(question, IDC_REPLACE_PATH).toStdU16String(), scratch.win("dst/a"));
            EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_SOURCE).toStdU16String(), scratch.win("src/a"));
            // The expected status has two spaces before the byte count, and the match is exact.
            EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_STATUS), QStringLiteral("0 of 1 item  (0 bytes) done"));
            // Enter on no button (here the check box has the focus) and Escape do nothing.
            GetDlgItem(question, IDC_REPLACE_FOR_ALL)->setFocus();
            PressKey(question, Qt::Key_Return);
            PressKey(question, Qt::Key_Escape);
            // Return and Escape must both leave the question open; only the click on Replace
            // answers it.
            EXPECT_TRUE(question->isVisible()) << "only the buttons answer";
            GetDlgItemAs<QPushButton>(question, IDC_REPLACE_REPLACE)->click();
        },
        [&] { return dialog && dialog->isVisible(); });
    dialog->Create();

    // Once Replace is clicked, the worker carries on, the copy finishes and the window deletes
    // itself.
    ASSERT_TRUE(PumpUntil([&] { return dialog.isNull(); }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadHostFile(scratch.host("dst/a")), "new");
}

// The open replace question of an operation, once it shows and until it is answered.
CFileOpReplaceDlg* OpenQuestion(const QPointer<CFileOpDlg>& dialog)
{
    // findChild returns the first replace question under the dialog; a question that exists but is
    // hidden counts as not open.
    auto* question = dialog ? dialog->findChild<CFileOpReplaceDlg*>() : nullptr;
    return question && question->isVisible() ? question : nullptr;
}

TEST_F(FileOpDialogs, EachQuestionReleasesItsOwnWorker)
{
    // Two copies, each of a file whose destination exists.
    QPointer<CFileOpDlg> operations[] = {CopyOntoExisting("0"), CopyOntoExisting("1")};

    // The command was given in this window; a question asked while the progress window
    // is still hidden is centred on it.
    QWidget browser;
    // The browser is placed well away from any default position, so that centring on it can be
    // told apart.
    browser.setGeometry(700, 500, 400, 300);
    browser.show();
    // Only the first operation has a requester, so the centring check applies only to the first
    // question.
    operations[0]->requester = &browser;

    // The user answers the first question while the second stays open, and answers the
    // second once the first operation has ended. The script runs from a timer, so that
    // it acts inside whatever event loop is running.
    bool firstAnswered = false;
    bool firstEndedWhileSecondAsked = false;
    QElapsedTimer sinceFirstAnswer;
    QTimer user;
    // The script has two phases. First it waits until both questions are open and answers the
    // first one. Then, on each later tick, it checks whether the first operation has ended and
    // answers the second once it has.
    QObject::connect(&user, &QTimer::timeout, [&] {
        CFileOpReplaceDlg* first = OpenQuestion(operations[0]);
        CFileOpReplaceDlg* second = OpenQuestion(operations[1]);
        if (!firstAnswered) {
            if (first && second) {
                if (!operations[0]->isVisible()) {
                    // A centre within 40 pixels (Manhattan distance) of the browser's centre
                    // counts as centred, and this is checked only while the progress window is
                    // still hidden.
                    EXPECT_LE((first->frameGeometry().center() - browser.frameGeometry().center()).manhattanLength(),
                              40);
                }
                GetDlgItemAs<QPushButton>(first, IDC_REPLACE_REPLACE)->click();
                firstAnswered = true;
                sinceFirstAnswer.start();
            }
            return;
        }
        if (!second)
            return;
        // A null pointer means the first dialog has already deleted itself; otherwise its state
        // must report finished.
        firstEndedWhileSecondAsked = operations[0].isNull() || operations[0]->state.IsFinished();
        // The limit only keeps a broken program from hanging the test.
        if (firstEndedWhileSecondAsked || sinceFirstAnswer.elapsed() > 10000)
            GetDlgItemAs<QPushButton>(second, IDC_REPLACE_REPLACE)->click();
    });
    // A 10 ms tick lets the script react quickly, whichever event loop is pumping.
    user.start(10);
    for (auto& operation : operations)
        operation->Create();

    ASSERT_TRUE(PumpUntil([&] { return operations[0].isNull() && operations[1].isNull(); }));
    // If the first answer did not release the first worker on its own, the flag stays false and
    // the second question is answered only after the 10-second limit.
    EXPECT_TRUE(firstEndedWhileSecondAsked) << "the first answer releases the first worker at once";
    EXPECT_EQ(ReadHostFile(scratch.host("dst0/a")), "new");
    EXPECT_EQ(ReadHostFile(scratch.host("dst1/a")), "new");
}

TEST_F(FileOpDialogs, PauseStopsThePollAndCancelIsConfirmed)
{
    MakeFolders(scratch.host("src"));
    MakeFolders(scratch.host("dst"));
    // 64 MiB keeps the copy running long enough for the pause to catch it before it ends.
    const std::string big = PatternBytes(64u << 20, 7);
    WriteHostFile(scratch.host("src/big"), big);

    QPointer<CFileOpDlg> dialog = new CFileOpDlg;
    ShowCounter counter;
    dialog->installEventFilter(&counter);
    dialog->kind = FileOpKind::Copy;
    dialog->sources = Paths({scratch.win("src/big")});
    dialog->destination = scratch.win("dst") + u'\\';
    dialog->Create();
    // The IDOK button serves as Pause/Resume and IDCANCEL as Cancel.
    auto* pause = GetDlgItemAs<QPushButton>(dialog, IDOK);
    auto* cancel = GetDlgItemAs<QPushButton>(dialog, IDCANCEL);
    auto* progress = GetDlgItem(dialog, IDC_FILE_OP_PROGRESS);

    pause->click();
    EXPECT_TRUE(dialog->paused);
    EXPECT_EQ(pause->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(progress->isHidden());
    // 800 ms is longer than the half-second show delay, so a poll that kept running would have
    // shown the window.
    PumpFor(800);
    EXPECT_EQ(counter.shows, 0) << "no poll runs while paused";
    EXPECT_FALSE(dialog->state.IsFinished());

    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to cancel this operation?"));
        box->button(QMessageBox::No)->click();
    });
    // Answering No must leave the operation uncancelled, still paused, and with Cancel still
    // usable.
    cancel->click();
    EXPECT_FALSE(dialog->state.IsCancelled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(dialog->paused);

    // Answering Yes cancels the operation, disables both buttons and unpauses the worker.
    WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    cancel->click();
    EXPECT_TRUE(dialog->state.IsCancelled());
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(dialog->paused) << "a confirmed cancel resumes the worker so that it can stop";
    EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(progress->isHidden());

    ASSERT_TRUE(PumpUntil([&] { return dialog.isNull(); }));
    // The cancelled copy must leave no partial file behind, and the source must be unchanged.
    EXPECT_TRUE(fs::is_empty(scratch.host("dst")));
    EXPECT_EQ(ReadHostFile(scratch.host("src/big")), big);
}

TEST_F(FileOpDialogs, QuestionButtonsGiveTheirAnswers)
{
    const std::pair<int, ErrorChoice> errorButtons[] = {
        {IDC_ERROR_TRY_AGAIN, ErrorChoice::TryAgain},
        {IDC_ERROR_SKIP, ErrorChoice::Skip},
        {IDC_ERROR_SKIP_ALL, ErrorChoice::SkipAll},
        {IDC_ERROR_ABORT, ErrorChoice::Abort},
    };
    for (const auto& [id, choice] : errorButtons) {
        CFileOpErrorDlg question(nullptr);
        // The answer starts as a choice other than the expected one, so a button that failed to
        // set it would fail the check.
        question.answer = choice == ErrorChoice::Abort ? ErrorChoice::Skip : ErrorChoice::Abort;
        question.problem = QStringLiteral("There was a problem while trying to copy this file:");
        // The '&' must appear literally in the path field; it is compared as is further down.
        question.path = QStringLiteral("C:\\a&b.txt");
        // The trailing "\r\n" is expected to be dropped from the shown error text.
        question.errorText = QStringLiteral("Access is denied.\r\n");
        question.Ask(nullptr);
        EXPECT_EQ(question.windowTitle(), QStringLiteral("Warning"));
        EXPECT_FALSE(question.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(GetDlgItemText(&question, IDC_ERROR_PATH), QStringLiteral("C:\\a&b.txt"));
        EXPECT_EQ(GetDlgItemText(&question, IDC_ERROR_TEXT), QStringLiteral("Access is denied."));
        EXPECT_FALSE(GetDlgItemAs<QLabel>(&question, IDC_QUESTION_ICON)->pixmap().isNull());
        PressKey(&question, Qt::Key_Escape);
        ASSERT_TRUE(question.isVisible()) << "only the buttons answer";
        GetDlgItemAs<QPushButton>(&question, id)->click();
        EXPECT_FALSE(question.isVisible());
        // Every button closes the question with result IDOK; which button was pressed is carried
        // in answer.
        EXPECT_EQ(question.result(), IDOK);
        EXPECT_EQ(question.answer, choice);
    }

    const std::pair<int, ReplaceChoice> replaceButtons[] = {
        {IDC_REPLACE_REPLACE, ReplaceChoice::Replace},
        {IDC_REPLACE_DONT, ReplaceChoice::DontReplace},
        {IDC_REPLACE_ABORT, ReplaceChoice::Abort},
    };
    for (const auto& [id, choice] : replaceButtons) {
        CFileOpReplaceDlg question(nullptr);
        question.Ask(nullptr);
        // The check box is ticked before each button is clicked, and applyToAll must read 1 for
        // all three buttons.
        CheckDlgButton(&question, IDC_REPLACE_FOR_ALL, true);
        GetDlgItemAs<QPushButton>(&question, id)->click();
        EXPECT_EQ(question.result(), IDOK);
        EXPECT_EQ(question.answer, choice);
        EXPECT_EQ(question.applyToAll, 1) << "the box is read whichever button is pressed";
    }
}

TEST_F(FileOpDialogs, TheFirstLineOfAQuestionShowsWhole)
{
    // The first line is one line high, so a text that wraps at its width would lose its
    // second line; the icon before it stays clear of it.
    const auto fitsItsLine = [](TemplateDialog& question, int id, int iconId) {
        const auto* line = GetDlgItemAs<QLabel>(&question, id);
        return line->heightForWidth(line->width()) == line->heightForWidth(QWIDGETSIZE_MAX) &&
               line->height() >= line->fontMetrics().height() && line->geometry().right() < question.width() &&
               GetDlgItem(&question, iconId)->geometry().right() < line->geometry().left();
    };
    for (std::u16string_view action :
         {fileop_action::kAccess, fileop_action::kAccessFolder, fileop_action::kCreateFolder, fileop_action::kCopyFile,
          fileop_action::kMoveFile, fileop_action::kDeleteFile, fileop_action::kRemoveFolder,
          fileop_action::kCopyFolderIntoItself, fileop_action::kMoveFolderIntoItself}) {
        CFileOpErrorDlg question(nullptr);
        // Each action text fills %1, giving the longest real problem lines that the label must
        // hold.
        question.problem = QStringLiteral("There was a problem while trying to %1:")
                               .arg(QString::fromStdU16String(std::u16string(action)));
        question.Ask(nullptr);
        EXPECT_TRUE(fitsItsLine(question, IDC_ERROR_PROBLEM, IDC_QUESTION_ICON)) << question.problem.toStdString();
        // Closing each question before the next keeps only one open at a time.
        question.done(IDOK);
    }
    for (std::u16string_view message : {kDestinationFileExists, kDestinationFolderExists}) {
        CFileOpReplaceDlg question(nullptr);
        question.message = QString::fromStdU16String(std::u16string(message));
        question.Ask(nullptr);
        EXPECT_TRUE(fitsItsLine(question, IDC_REPLACE_MESSAGE, IDC_REPLACE_ICON)) << question.message.toStdString();
        question.done(IDOK);
    }
}

TEST_F(FileOpDialogs, AWindowGoingAwayAnswersItsOpenQuestionWithAbort)
{
    QPointer<CFileOpDlg> dialog = CopyOntoExisting();
    dialog->Create();
    // Waits until the worker is blocked on the replace question.
    ASSERT_TRUE(PumpUntil([&] { return OpenQuestion(dialog) != nullptr; }));

    // With the window deleted mid-question, the question is answered with Abort, so dst/a keeps
    // "old".
    delete dialog.data(); // returns once the worker has ended
    EXPECT_EQ(ReadHostFile(scratch.host("dst/a")), "old");
}

} // namespace
