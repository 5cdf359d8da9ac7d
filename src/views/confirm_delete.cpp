#include "views/confirm_delete.h"

#include "fileops/file_op_dlg.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"
#include "resources/strings/window_texts.h"

namespace {

void AskAndDelete(QWidget* owner, PathListRef paths, const QString& question)
{
    // If the owner goes while the question runs, the answer is lost and nothing is deleted.
    const bool agreed = ShowMessageBox(owner, QMessageBox::Warning, WindowText(kConfirmDeleteCaption), question,
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    if (agreed)
        RequestFileOp(owner, FileOpKind::Delete, paths.HandOver());
}

} // namespace

void ConfirmAndDelete(QWidget* owner, PathListRef paths)
{
    const int count = paths->GetSize();
    AskAndDelete(owner, std::move(paths),
                 count == 1 ? WindowText(kConfirmDeleteOne) : WindowText(kConfirmDeleteMany).arg(count));
}

void ConfirmAndDeleteFolder(QWidget* owner, std::u16string folder)
{
    AskAndDelete(owner, PathListRef::Of(std::move(folder)), WindowText(kConfirmDeleteFolder));
}
