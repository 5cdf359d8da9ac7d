#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "fileop_test_support.h"
#include "fileops/file_op_dlg.h"
#include "fileops/file_op_question_dlgs.h"
#include "model/path_list.h"
#include "qt_test_support.h"
#include "resources/dialogs/file_op_dialog.h"
#include "resources/dialogs/file_op_error_dialog.h"
#include "resources/dialogs/file_op_replace_dialog.h"

namespace fs = std::filesystem;

namespace {

void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class ShowCounter : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show;
        return false;
    }
};

PathList* Paths(std::initializer_list<std::u16string> paths)
{
    auto* list = new PathList;
    for (const auto& path : paths)
        list->Add(path);
    return list;
}

class FileOpDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        UseRootDrive();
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
    const Case cases[] = {
        {FileOpKind::Copy, 1, "Copying 1 item ", "Copying"},
        {FileOpKind::Move, 2, "Moving 2 items", "Moving"},
        {FileOpKind::Delete, 1, "Deleting 1 item ", "Deleting"},
    };
    const int windowsBefore = appState.openWindowCount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScratchFolder folder;
        MakeFolders(folder.host("dst"));
        auto* sources = new PathList;
        for (int i = 0; i < c.count; ++i) {
            WriteFile(folder.host("f" + std::to_string(i)), "x");
            sources->Add(folder.win("f" + std::to_string(i)));
        }
        QPointer<CFileOpDlg> dialog = new CFileOpDlg;
        ShowCounter counter;
        dialog->installEventFilter(&counter);
        dialog->kind = c.kind;
        dialog->sources = sources;
        if (c.kind != FileOpKind::Delete)
            dialog->destination = folder.win("dst") + u'\\';
        dialog->Create();

        EXPECT_EQ(appState.openWindowCount, windowsBefore + 1);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_VERB), QString::fromUtf8(c.verb));
        EXPECT_EQ(GetDlgItem(dialog, IDC_FILE_OP_TO)->isHidden(), c.kind == FileOpKind::Delete);
        EXPECT_EQ(GetDlgItem(dialog, IDC_FILE_OP_DESTINATION)->isHidden(), c.kind == FileOpKind::Delete);
        if (c.kind != FileOpKind::Delete) {
            EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_DESTINATION).toStdU16String(), folder.win("dst") + u'\\');
        }
        EXPECT_EQ(GetDlgItemAs<QProgressBar>(dialog, IDC_FILE_OP_PROGRESS)->maximum(), 0) << "a marquee";

        ASSERT_TRUE(ProcessUntil([&] { return dialog.isNull(); })) << "the window closes itself at a poll";
        EXPECT_EQ(counter.shows, 0) << "an operation that ends within half a second shows no window";
        EXPECT_EQ(appState.openWindowCount, windowsBefore);
    }
}

TEST_F(FileOpDialogs, ALongOperationShowsAndAsksWindowModalQuestions)
{
    MakeFolders(scratch.host("src"));
    MakeFolders(scratch.host("dst"));
    WriteFile(scratch.host("src/a"), "new");
    WriteFile(scratch.host("dst/a"), "old");

    QPointer<CFileOpDlg> dialog = new CFileOpDlg;
    dialog->kind = FileOpKind::Copy;
    dialog->sources = Paths({scratch.win("src/a")});
    dialog->destination = scratch.win("dst") + u'\\';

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
            EXPECT_EQ(GetDlgItemText(question, IDC_REPLACE_MESSAGE), QStringLiteral("The destination file already exists:"));
            EXPECT_EQ(GetDlgItemText(question, IDC_REPLACE_PATH).toStdU16String(), scratch.win("dst/a"));
            EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_SOURCE).toStdU16String(), scratch.win("src/a"));
            EXPECT_EQ(GetDlgItemText(dialog, IDC_FILE_OP_STATUS), QStringLiteral("0 of 1 item  (0 bytes) done"));
            // Enter on no button (here the check box has the focus) and Escape do nothing.
            GetDlgItem(question, IDC_REPLACE_FOR_ALL)->setFocus();
            PressKey(question, Qt::Key_Return);
            PressKey(question, Qt::Key_Escape);
            EXPECT_TRUE(question->isVisible()) << "only the buttons answer";
            GetDlgItemAs<QPushButton>(question, IDC_REPLACE_REPLACE)->click();
        },
        [&] { return dialog && dialog->isVisible(); });
    dialog->Create();

    ASSERT_TRUE(ProcessUntil([&] { return dialog.isNull(); }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadFile(scratch.host("dst/a")), "new");
}

TEST_F(FileOpDialogs, PauseStopsThePollAndCancelIsConfirmed)
{
    MakeFolders(scratch.host("src"));
    MakeFolders(scratch.host("dst"));
    const std::string big = PatternBytes(64u << 20, 7);
    WriteFile(scratch.host("src/big"), big);

    QPointer<CFileOpDlg> dialog = new CFileOpDlg;
    ShowCounter counter;
    dialog->installEventFilter(&counter);
    dialog->kind = FileOpKind::Copy;
    dialog->sources = Paths({scratch.win("src/big")});
    dialog->destination = scratch.win("dst") + u'\\';
    dialog->Create();
    auto* pause = GetDlgItemAs<QPushButton>(dialog, IDOK);
    auto* cancel = GetDlgItemAs<QPushButton>(dialog, IDCANCEL);
    auto* progress = GetDlgItem(dialog, IDC_FILE_OP_PROGRESS);

    pause->click();
    EXPECT_TRUE(dialog->paused);
    EXPECT_EQ(pause->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(progress->isHidden());
    ProcessFor(800);
    EXPECT_EQ(counter.shows, 0) << "no poll runs while paused";
    EXPECT_FALSE(dialog->state.IsFinished());

    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to cancel this operation?"));
        box->button(QMessageBox::No)->click();
    });
    cancel->click();
    EXPECT_FALSE(dialog->state.IsCancelled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(dialog->paused);

    WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    cancel->click();
    EXPECT_TRUE(dialog->state.IsCancelled());
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(dialog->paused) << "a confirmed cancel resumes the worker so that it can stop";
    EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(progress->isHidden());

    ASSERT_TRUE(ProcessUntil([&] { return dialog.isNull(); }));
    EXPECT_TRUE(fs::is_empty(scratch.host("dst")));
    EXPECT_EQ(ReadFile(scratch.host("src/big")), big);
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
        question.answer = choice == ErrorChoice::Abort ? ErrorChoice::Skip : ErrorChoice::Abort;
        question.problem = QStringLiteral("There was a problem while trying to copy this file:");
        question.path = QStringLiteral("C:\\a&b.txt");
        question.errorText = QStringLiteral("Access is denied.\r\n");
        WhenModal<CFileOpErrorDlg>([id = id](CFileOpErrorDlg* open) {
            EXPECT_EQ(open->windowTitle(), QStringLiteral("Warning"));
            EXPECT_FALSE(open->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(GetDlgItemText(open, IDC_ERROR_PATH), QStringLiteral("C:\\a&b.txt"));
            EXPECT_EQ(GetDlgItemText(open, IDC_ERROR_TEXT), QStringLiteral("Access is denied."));
            EXPECT_FALSE(GetDlgItemAs<QLabel>(open, IDC_QUESTION_ICON)->pixmap().isNull());
            PressKey(open, Qt::Key_Escape);
            GetDlgItemAs<QPushButton>(open, id)->click();
        });
        EXPECT_EQ(question.DoModal(), IDOK);
        EXPECT_EQ(question.answer, choice);
    }

    const std::pair<int, ReplaceChoice> replaceButtons[] = {
        {IDC_REPLACE_REPLACE, ReplaceChoice::Replace},
        {IDC_REPLACE_DONT, ReplaceChoice::DontReplace},
        {IDC_REPLACE_ABORT, ReplaceChoice::Abort},
    };
    for (const auto& [id, choice] : replaceButtons) {
        CFileOpReplaceDlg question(nullptr);
        WhenModal<CFileOpReplaceDlg>([id = id](CFileOpReplaceDlg* open) {
            CheckDlgButton(open, IDC_REPLACE_FOR_ALL, true);
            GetDlgItemAs<QPushButton>(open, id)->click();
        });
        EXPECT_EQ(question.DoModal(), IDOK);
        EXPECT_EQ(question.answer, choice);
        EXPECT_EQ(question.applyToAll, 1) << "the box is read whichever button is pressed";
    }
}

} // namespace
