// The modal one-line input box: a caption, a prompt and an edit field. The answer is
// returned exactly as typed; what it may hold is the caller's business.
#pragma once

#include <QString>

#include "platform/ui/template_dialog.h"

class CInputDlg : public TemplateDialog {
    Q_OBJECT

public:
    explicit CInputDlg(QWidget* owner);

    // Runs the dialog; IDOK or IDCANCEL. On IDOK `answer` holds the edit's text.
    int DoModal();

    QString caption;
    QString prompt;
    QString answer;

protected:
    void OnCommand(int id) override;
};
