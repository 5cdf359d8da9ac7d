/*
 * Shows the progress of one file operation and stands between the user and its worker thread.
 * Create sets the labels for the kind, registers a window for messages, and starts the worker with
 * the shared FileOpState. A 500 ms timer then polls that state's atomic counters until the worker
 * reports it has finished. The worker's questions come in as messages sent to the registered
 * window and are answered later through a deferred reply. Each reply packs the choice plus one,
 * with 0x100 for "for all", so that 0 always means Abort.
 */
#include "fileops/file_op_dlg.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>
#include <thread>

#include "fileops/engine/file_op_worker.h"
#include "fileops/file_op_question_dlgs.h"
#include "model/counted_text.h"
#include "model/path_list.h"
#include "model/size_text.h"
#include "platform/kernel/files.h"
#include "platform/kernel/shown_names.h"
#include "platform/kernel/threads.h"
#include "platform/ui/app_messages.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"
#include "resources/dialogs/file_op_dialog.h"
#include "resources/strings/window_texts.h"

namespace {

// The first poll is also the first moment the window can appear, so an operation that ends within
// half a second never shows it.
constexpr int kPollMilliseconds = 500;

// The replace question's "for all" box, as a flag above the answer.
constexpr LRESULT kForAllFlag = 0x100;

// These hold references to the worker's own strings. They are read only while the worker is
// blocked in SendMessageW, and are copied into QStrings before the handler returns.
struct ErrorQuestion {
    const std::u16string& problem;
    const std::u16string& path;
    const std::u16string& systemText;
};

struct ReplaceQuestion {
    const std::u16string& message;
    const std::u16string& path;
};

template <class Choice>
Choice ChoiceOf(LRESULT answer)
{
    answer &= ~kForAllFlag;
    // For example, 0x102 clears to 2 and becomes the choice with value 1. A plain 0, given on
    // teardown or by an unregistered window, becomes Abort.
    return answer == 0 ? Choice::Abort : static_cast<Choice>(answer - 1);
}

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString CountedItems(int count)
{
    return ToQString(CountedText(count, Translated(kWindowTextContext, kItemNoun)));
}

// "Copying 1 item " / "Copying 2 items": the counted noun keeps the width of its plural.
QString Title(FileOpKind kind, int count)
{
    const std::u16string_view verb = DeletesItems(kind)         ? kDeletingVerb
                                     : kind == FileOpKind::Copy ? kCopyingVerb
                                                                : kMovingVerb;
    return WindowText(verb) + u' ' + CountedItems(count);
}

} // namespace

CFileOpDlg::CFileOpDlg() : TemplateDialog(fileOpDialogTemplate, nullptr)
{
}

CFileOpDlg::~CFileOpDlg()
{
    // The steps run in this order so that the worker is released from any question before the wait
    // below starts, since a worker still waiting for a reply would never finish.
    pollTimer_.stop();
    if (window_)
        UnregisterWindow(window_); // a question not yet delivered is answered Abort
    questionReply_.Give(0);        // and so is an open one
    if (worker_) {
        // Only an application torn down mid-operation gets here with the worker running:
        // stop it before the state it writes goes away.
        if (!state.IsFinished()) {
            state.Cancel();
            // A suspended worker could never reach the cancel check, so the wait would never end.
            if (paused)
                ResumeThread(worker_);
            while (!state.IsFinished())
                std::this_thread::yield();
        }
        CloseHandle(worker_);
    }
    if (sources)
        sources->Release();
}

void CFileOpDlg::Create()
{
    auto* progress = GetDlgItemAs<QProgressBar>(this, IDC_FILE_OP_PROGRESS);
    // The bar never shows a percentage, only that work goes on.
    progress->setRange(0, 0);

    // An empty request still runs: an empty PathList replaces the missing one before the worker
    // starts, so Poll can always read its size.
    const int count = sources ? sources->GetSize() : 0;
    setWindowTitle(Title(kind, count));
    switch (kind) {
    case FileOpKind::Copy:
        SetDlgItemText(this, IDC_FILE_OP_DESTINATION, ToQString(ShownPath(destination)));
        break;
    case FileOpKind::Move:
        SetDlgItemText(this, IDC_FILE_OP_VERB, WindowText(kMovingVerb));
        SetDlgItemText(this, IDC_FILE_OP_DESTINATION, ToQString(ShownPath(destination)));
        break;
    case FileOpKind::Trash:
        SetDlgItemText(this, IDC_FILE_OP_VERB, WindowText(kMovingVerb));
        SetDlgItemText(this, IDC_FILE_OP_DESTINATION, WindowText(kTrashText));
        break;
    case FileOpKind::Restore: // each item goes back to a place of its own
        SetDlgItemText(this, IDC_FILE_OP_VERB, WindowText(kMovingVerb));
        GetDlgItem(this, IDC_FILE_OP_TO)->hide();
        GetDlgItem(this, IDC_FILE_OP_DESTINATION)->hide();
        break;
    case FileOpKind::Delete:
    case FileOpKind::EmptyTrash:
        SetDlgItemText(this, IDC_FILE_OP_VERB, WindowText(kDeletingVerb));
        GetDlgItem(this, IDC_FILE_OP_TO)->hide();
        GetDlgItem(this, IDC_FILE_OP_DESTINATION)->hide();
        break;
    }

    // The owner and the registered window must exist before the worker starts, because the worker
    // may ask a question at once.
    state.kind = kind;
    state.owner = this;
    window_ = RegisterWindow(this);
    if (!sources)
        sources = new PathList;
    // The arguments belong to the worker from here on; FileOpWorker deletes them.
    worker_ = StartFileOpWorker(new FileOpWorkerArgs{&state, sources, destination});
    pollTimer_.start(kPollMilliseconds, this);
}

void CFileOpDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == pollTimer_.timerId())
        Poll();
    else
        TemplateDialog::timerEvent(event);
}

void CFileOpDlg::Poll()
{
    if (state.IsFinished()) {
        // While the Cancel confirmation is open, OnCancel destroys the window itself once the box
        // closes.
        if (!confirming_)
            DestroyWindow();
        return;
    }
    const int count = sources->GetSize();
    // The relaxed loads only feed the display. Once every item is done, done equals count and the
    // source line keeps the last path.
    const int done = state.itemsDone.load(std::memory_order_relaxed);
    if (done < count)
        SetDlgItemText(this, IDC_FILE_OP_SOURCE, ToQString(ShownPath((*sources)[done])));
    const QString of = ToQString(NumberText(done)), items = CountedItems(count);
    if (DeletesItems(kind)) {
        SetDlgItemText(this, IDC_FILE_OP_STATUS, WindowText(kProgressStatus).arg(of, items));
    } else {
        // Finished files plus the bytes of the file being copied now.
        const std::uint64_t bytes =
            state.bytesDone.load(std::memory_order_relaxed) + state.fileBytes.load(std::memory_order_relaxed);
        SetDlgItemText(this, IDC_FILE_OP_STATUS,
                       WindowText(kProgressStatusWithSize).arg(of, items, ToQString(SizeText(bytes))));
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        CenterWindow(*this);
    }
    show();
}

void CFileOpDlg::DestroyWindow()
{
    pollTimer_.stop();
    hide();
    deleteLater();
}

void CFileOpDlg::OnCommand(int id)
{
    if (id == IDOK)
        TogglePause();
    else if (id == IDCANCEL)
        OnCancel();
}

void CFileOpDlg::TogglePause()
{
    auto* progress = GetDlgItem(this, IDC_FILE_OP_PROGRESS);
    if (!paused) {
        // Stopping the timer freezes the display while the worker is suspended.
        SuspendThread(worker_);
        paused = true;
        SetDlgItemText(this, IDOK, WindowText(kResumeButton));
        progress->hide();
        pollTimer_.stop();
    } else {
        ResumeThread(worker_);
        paused = false;
        SetDlgItemText(this, IDOK, WindowText(kPauseButton));
        progress->show();
        pollTimer_.start(kPollMilliseconds, this);
    }
}

void CFileOpDlg::OnCancel()
{
    // Once cancelled, a second Cancel asks nothing.
    if (state.IsCancelled())
        return;
    confirming_ = true;
    // A plain Yes/No box: no icon.
    const QMessageBox::StandardButton answer =
        ShowMessageBox(this, QMessageBox::NoIcon, WindowText(kConfirmCancelCaption), WindowText(kConfirmCancelQuestion),
                       QMessageBox::Yes | QMessageBox::No);
    confirming_ = false;
    if (answer == QMessageBox::Yes) {
        GetDlgItem(this, IDOK)->setEnabled(false);
        GetDlgItem(this, IDCANCEL)->setEnabled(false);
        state.Cancel();
        if (paused)
            TogglePause(); // the worker must run to see the flag
    }
    // If the worker finished while the box was open and the timer is stopped, no poll will come to
    // close the window, so it is closed here.
    if (state.IsFinished() && !pollTimer_.isActive())
        DestroyWindow();
}

template <class Question, class Answer>
void CFileOpDlg::AskWorkersQuestion(Question* question, Answer answer)
{
    // The worker goes on waiting for its own reply after this handler returns, while
    // the event loop, and the questions of other operations, go on.
    questionReply_ = DeferReply();
    // The dialog frees itself after finished, and its answer is read in the handler before then.
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::finished, this, [this, answer] { questionReply_.Give(answer()); });
    question->Ask(requester);
}

LRESULT CFileOpDlg::HandleMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_FILE_OP_ASK_ERROR) {
        const auto& asked = *ParamPointer<const ErrorQuestion>(lParam);
        auto* question = new CFileOpErrorDlg(this);
        question->problem = ToQString(asked.problem);
        question->path = ToQString(ShownPath(asked.path));
        question->errorText = ToQString(asked.systemText);
        // Plus one, so that a real answer is never 0.
        AskWorkersQuestion(question, [question] { return static_cast<LRESULT>(question->answer) + 1; });
    } else if (message == WM_FILE_OP_ASK_REPLACE) {
        const auto& asked = *ParamPointer<const ReplaceQuestion>(lParam);
        auto* question = new CFileOpReplaceDlg(this);
        // The message names the item; stand-ins only ever come from names.
        question->message = ToQString(ShownPath(asked.message));
        question->path = ToQString(ShownPath(asked.path));
        AskWorkersQuestion(question, [question] {
            // The "for all" tick travels as the flag bit above the choice.
            return (static_cast<LRESULT>(question->answer) + 1) | (question->applyToAll ? kForAllFlag : 0);
        });
    }
    return 0;
}

// Runs on the worker thread. SendMessageW returns only once the deferred reply is given, by a
// button or by the destructor.
ErrorChoice CFileOpDlg::AskError(const std::u16string& problem, const std::u16string& path,
                                 const std::u16string& systemText)
{
    ErrorQuestion question{problem, path, systemText};
    return ChoiceOf<ErrorChoice>(SendMessageW(window_, WM_FILE_OP_ASK_ERROR, 0, PointerParam(&question)));
}

ReplaceChoice CFileOpDlg::AskReplace(const std::u16string& message, const std::u16string& path, bool& forAll)
{
    ReplaceQuestion question{message, path};
    const LRESULT answer = SendMessageW(window_, WM_FILE_OP_ASK_REPLACE, 0, PointerParam(&question));
    // The flag is read before ChoiceOf strips it.
    forAll = (answer & kForAllFlag) != 0;
    return ChoiceOf<ReplaceChoice>(answer);
}

void RequestFileOp(QWidget* requester, FileOpKind kind, PathList* sources, std::u16string destination)
{
    // The dialog deletes itself after the worker finishes, so the caller keeps no pointer.
    auto* dialog = new CFileOpDlg;
    dialog->requester = requester;
    dialog->kind = kind;
    dialog->sources = sources;
    dialog->destination = std::move(destination);
    dialog->Create();
}
