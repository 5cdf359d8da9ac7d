// The two questions a file operation asks: "Warning" when a call fails and
// "File Replace" when a destination exists. Each opens window-modal to its owner, the
// progress window, without an event loop of its own, so that questions of several
// operations can be open at once and each answer goes to its own operation at once;
// finished() tells that the answer is in. They can be closed only by their buttons:
// Enter on no button, Escape and a close box (which they do not have) do nothing.
#pragma once

#include <QString>

#include "fileops/engine/file_op_state.h"
#include "platform/ui/template_dialog.h"

class CFileOpErrorDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CFileOpErrorDlg(QWidget* owner);

    // Puts the three lines into the labels, widens the dialog if the first line needs it,
    // shows the warning icon, sounds the warning and opens the dialog window-modal,
    // centred on its owner, or on `otherOwner` while the owner is hidden.
    void Ask(QWidget* otherOwner);

    QString problem; // "There was a problem while trying to ...:"
    QString path;
    QString errorText; // the system's text, up to two lines
    // Set only by the buttons.
    ErrorChoice answer = ErrorChoice::Abort;

protected:
    void OnCommand(int id) override;
};

class CFileOpReplaceDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CFileOpReplaceDlg(QWidget* owner);

    void Ask(QWidget* otherOwner);

    QString message; // "The destination file (or folder) already exists:"
    QString path;
    // The "Do this for all remaining items" box, read when any button is pressed.
    int applyToAll = 0;
    // Set only by the buttons.
    ReplaceChoice answer = ReplaceChoice::Abort;

protected:
    void OnCommand(int id) override;
};
