/*
 * Fills the input box from its public fields when run and reads the typed answer back on OK.
 */
#include "dialogs/input_dlg.h"

#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal_dialog.h"
#include "resources/dialogs/input_dialog.h"

CInputDlg::CInputDlg(QWidget* owner) : TemplateDialog(inputDialogTemplate, owner)
{
}

int CInputDlg::DoModal()
{
    // The fields are copied only here, so callers set them before DoModal; `answer` pre-fills the
    // edit.
    SetDlgItemText(this, IDC_INPUT_PROMPT, prompt);
    SetDlgItemText(this, IDC_INPUT_ANSWER, answer);
    setWindowTitle(caption);
    CenterWindow(*this);
    if (QWidget* edit = GetDlgItem(this, IDC_INPUT_ANSWER))
        edit->setFocus();
    return RunModal(*this);
}

void CInputDlg::OnCommand(int id)
{
    // The answer is read before the base handling of the command.
    if (id == IDOK)
        answer = GetDlgItemText(this, IDC_INPUT_ANSWER);
    TemplateDialog::OnCommand(id);
}
