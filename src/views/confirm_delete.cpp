#include "views/confirm_delete.h"

#include <QMessageBox>
#include <QPointer>

#include "fileops/file_op_dlg.h"

namespace {

void AskAndDelete(QWidget* owner, PathListRef paths, const QString& question)
{
    // On the heap: if the owner goes while the question runs, it takes the box with it,
    // the answer is lost and nothing is deleted.
    const QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Confirm Delete"), question,
                                                      QMessageBox::Yes | QMessageBox::No, owner);
    box->setDefaultButton(QMessageBox::No);
    const bool agreed = box->exec() == QMessageBox::Yes && box;
    delete box;
    if (agreed)
        RequestFileOp(owner, FileOpKind::Delete, paths.HandOver());
}

} // namespace

void ConfirmAndDelete(QWidget* owner, PathListRef paths)
{
    const int count = paths->GetSize();
    AskAndDelete(owner, std::move(paths),
                 count == 1
                     ? QStringLiteral("Are you sure you want to permanently delete the selected item?")
                     : QStringLiteral("Are you sure you want to permanently delete the %1 selected items?").arg(count));
}

void ConfirmAndDeleteFolder(QWidget* owner, std::u16string folder)
{
    AskAndDelete(owner, PathListRef::Of(std::move(folder)),
                 QStringLiteral("Are you sure you want to permanently delete the selected folder?"));
}
