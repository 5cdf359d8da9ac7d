// The progress window of one copy, move or delete, and the way to request one.
//
// The requester sets kind, sources, destination and its own window on a new CFileOpDlg
// and calls Create, then forgets it: the dialog starts the worker, stays hidden for the
// first half second (so a quick operation never shows a window), then shows what is
// being done twice a second, offers Pause/Resume and Cancel, asks the worker's questions
// window-modal (the worker waits for the answer; the user-interface thread does not), and
// deletes itself once the worker has finished. It counts in openWindowCount while it
// exists, so a running operation keeps the program alive.
#pragma once

#include <QBasicTimer>
#include <QPointer>
#include <string>

#include "fileops/engine/file_op_state.h"
#include "platform/ui/template_dialog.h"
#include "platform/ui/window_count.h"
#include "platform/ui/window_messages.h"

class PathList;

class CFileOpDlg : public TemplateDialog, private MessageTarget, private FileOpOwner {
    Q_OBJECT
public:
    CFileOpDlg();
    ~CFileOpDlg() override;

    // The request. `sources` carries one reference, which passes to the dialog;
    // `destination` ends with a backslash and stays empty for Delete.
    FileOpKind kind = FileOpKind::Copy;
    PathList* sources = nullptr;
    std::u16string destination;
    // The window the command was given in: a question asked before this window shows is
    // centred on it.
    QPointer<QWidget> requester;

    // Sets the title and labels, starts the worker and the poll. The window stays
    // hidden until the first poll finds the operation still running.
    void Create();

    FileOpState state;
    bool paused = false;

protected:
    void OnCommand(int id) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Poll();
    void TogglePause();
    void OnCancel();
    void DestroyWindow();
    // Opens the question that the message in hand asks; its answer() becomes the worker's.
    template <class Question, class Answer>
    void AskWorkersQuestion(Question* question, Answer answer);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    ErrorChoice AskError(const std::u16string& problem, const std::u16string& path,
                         const std::u16string& systemText) override;
    ReplaceChoice AskReplace(const std::u16string& message, const std::u16string& path, bool& forAll) override;

    OpenWindowCount windowCount_;
    HWND window_ = nullptr;
    HANDLE worker_ = nullptr;
    QBasicTimer pollTimer_;
    bool shownOnce_ = false;
    // The worker's open question, if any: it waits for this reply.
    DeferredReply questionReply_;
    // While the Cancel confirmation is open the window must outlive it.
    bool confirming_ = false;
};

// Starts an operation in a progress window of its own; `sources` hands over one reference.
// `requester` is the window the command was given in.
void RequestFileOp(QWidget* requester, FileOpKind kind, PathList* sources, std::u16string destination = {});
