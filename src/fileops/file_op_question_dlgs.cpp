#include "fileops/file_op_question_dlgs.h"

#include <QApplication>
#include <QStyle>

#include "resources/dialogs/file_op_error_dialog.h"
#include "resources/dialogs/file_op_replace_dialog.h"

namespace {

// Both questions open the same way: the system's warning icon and sound.
void ShowAsWarning(TemplateDialog& dialog, int iconId)
{
    SetDlgItemIcon(&dialog, iconId, dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &dialog));
    QApplication::beep();
}

} // namespace

CFileOpErrorDlg::CFileOpErrorDlg(QWidget* owner)
    : TemplateDialog(fileOpErrorDialogTemplate, owner)
{
}

int CFileOpErrorDlg::DoModal()
{
    SetDlgItemText(this, IDC_ERROR_PROBLEM, problem);
    SetDlgItemText(this, IDC_ERROR_PATH, path);
    // The system's texts end with a line break, which a label would show as an empty line
    // or a stray glyph.
    QString text = errorText;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    SetDlgItemText(this, IDC_ERROR_TEXT, text);
    ShowAsWarning(*this, IDC_QUESTION_ICON);
    return exec();
}

void CFileOpErrorDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_ERROR_TRY_AGAIN:
        answer = ErrorChoice::TryAgain;
        break;
    case IDC_ERROR_SKIP:
        answer = ErrorChoice::Skip;
        break;
    case IDC_ERROR_SKIP_ALL:
        answer = ErrorChoice::SkipAll;
        break;
    case IDC_ERROR_ABORT:
        answer = ErrorChoice::Abort;
        break;
    default:
        return; // IDOK and IDCANCEL: only a button answers
    }
    done(IDOK);
}

CFileOpReplaceDlg::CFileOpReplaceDlg(QWidget* owner)
    : TemplateDialog(fileOpReplaceDialogTemplate, owner)
{
}

int CFileOpReplaceDlg::DoModal()
{
    SetDlgItemText(this, IDC_REPLACE_MESSAGE, message);
    SetDlgItemText(this, IDC_REPLACE_PATH, path);
    CheckDlgButton(this, IDC_REPLACE_FOR_ALL, applyToAll != 0);
    ShowAsWarning(*this, IDC_REPLACE_ICON);
    return exec();
}

void CFileOpReplaceDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_REPLACE_REPLACE:
        answer = ReplaceChoice::Replace;
        break;
    case IDC_REPLACE_DONT:
        answer = ReplaceChoice::DontReplace;
        break;
    case IDC_REPLACE_ABORT:
        answer = ReplaceChoice::Abort;
        break;
    default:
        return; // the check box itself, IDOK and IDCANCEL
    }
    applyToAll = IsDlgButtonChecked(this, IDC_REPLACE_FOR_ALL) ? 1 : 0;
    done(IDOK);
}
