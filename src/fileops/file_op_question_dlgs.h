// The two questions a file operation asks: "Warning" when a call fails and
// "File Replace" when a destination exists. Both run modally, owned by the progress
// window, and can be closed only by their buttons: Enter on no button, Escape and a
// close box (which they do not have) do nothing.
#pragma once

#include <QString>

#include "fileops/file_op_state.h"
#include "platform/ui/template_dialog.h"

class CFileOpErrorDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CFileOpErrorDlg(QWidget* owner);

    // Puts the three lines into the labels, shows the warning icon, sounds the warning
    // and runs the dialog modally.
    int DoModal();

    QString problem;   // "There was a problem while trying to ...:"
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

    int DoModal();

    QString message; // "The destination file (or folder) already exists:"
    QString path;
    // The "Do this for all remaining items" box, read when any button is pressed.
    int applyToAll = 0;
    // Set only by the buttons.
    ReplaceChoice answer = ReplaceChoice::Abort;

protected:
    void OnCommand(int id) override;
};
