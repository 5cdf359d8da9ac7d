#include "views/confirm_delete.h"

#include <QMessageBox>
#include <QPointer>

#include "fileops/file_op_dlg.h"
#include "resources/strings/window_texts.h"

void ConfirmAndDelete(QWidget* owner, PathListRef paths)
{
    const int count = paths->GetSize();
    const QString text =
        count == 1 ? QStringView(kConfirmDeleteOne).toString() : QStringView(kConfirmDeleteMany).toString().arg(count);
    // On the heap: if the owner goes while the question runs, it takes the box with it,
    // the answer is lost and nothing is deleted.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, QStringView(kConfirmDeleteCaption).toString(), text,
                        QMessageBox::Yes | QMessageBox::No, owner);
    box->setDefaultButton(QMessageBox::No);
    const bool agreed = box->exec() == QMessageBox::Yes && box;
    delete box;
    if (agreed)
        RequestFileOp(owner, FileOpKind::Delete, paths.HandOver());
}
