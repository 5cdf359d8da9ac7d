#include "fileops/file_op_question_dlgs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/help_topic.h"
#include "resources/dialogs/file_op_dialog.h"
#include "resources/dialogs/file_op_error_dialog.h"
#include "resources/dialogs/file_op_replace_dialog.h"

namespace {

// The first line of a question is one line high: a text too long for it would wrap
// into a second line that the next one hides. The dialog widens instead; the labels of
// the text column widen with it and the buttons keep to the middle.
void WidenForFirstLine(TemplateDialog& dialog, int labelId)
{
    const auto* line = GetDlgItemAs<QLabel>(&dialog, labelId);
    // One pixel to spare, so that rounding in the text layout never wraps the last word.
    const int extra = line->fontMetrics().boundingRect(line->text()).width() + 1 - line->width();
    if (extra <= 0)
        return;
    for (QWidget* item : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(item) && item->x() == line->x())
            item->resize(item->width() + extra, item->height());
        else if (qobject_cast<QPushButton*>(item))
            item->move(item->x() + extra / 2, item->y());
    }
    dialog.setFixedSize(dialog.width() + extra, dialog.height());
}

// Both questions open the same way: wide enough for their first line, centred, with the
// system's warning icon and sound, window-modal.
void AskAsWarning(TemplateDialog& dialog, int firstLineId, int iconId, QWidget* otherOwner)
{
    WidenForFirstLine(dialog, firstLineId);
    CenterWindow(dialog, otherOwner);
    SetDlgItemIcon(&dialog, iconId, dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &dialog));
    QApplication::beep();
    dialog.open();
}

} // namespace

CFileOpErrorDlg::CFileOpErrorDlg(QWidget* owner) : TemplateDialog(fileOpErrorDialogTemplate, owner)
{
    // The questions are part of the operation: they share its page of the help.
    SetHelpTopic(this, kDialogHelpBase + IDD_FILE_OP);
}

void CFileOpErrorDlg::Ask(QWidget* otherOwner)
{
    SetDlgItemText(this, IDC_ERROR_PROBLEM, problem);
    SetDlgItemText(this, IDC_ERROR_PATH, path);
    // The system's texts end with a line break, which a label would show as an empty line
    // or a stray glyph.
    QString text = errorText;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    SetDlgItemText(this, IDC_ERROR_TEXT, text);
    AskAsWarning(*this, IDC_ERROR_PROBLEM, IDC_QUESTION_ICON, otherOwner);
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

CFileOpReplaceDlg::CFileOpReplaceDlg(QWidget* owner) : TemplateDialog(fileOpReplaceDialogTemplate, owner)
{
    SetHelpTopic(this, kDialogHelpBase + IDD_FILE_OP);
}

void CFileOpReplaceDlg::Ask(QWidget* otherOwner)
{
    SetDlgItemText(this, IDC_REPLACE_MESSAGE, message);
    SetDlgItemText(this, IDC_REPLACE_PATH, path);
    CheckDlgButton(this, IDC_REPLACE_FOR_ALL, applyToAll != 0);
    AskAsWarning(*this, IDC_REPLACE_MESSAGE, IDC_REPLACE_ICON, otherOwner);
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
