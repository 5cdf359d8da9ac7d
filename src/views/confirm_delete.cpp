#include "views/confirm_delete.h"

#include <QMessageBox>
#include <QPointer>

#include "fileops/file_op_dlg.h"
#include "resources/strings/window_texts.h"

namespace {

void AskAndDelete(QWidget* owner, PathListRef paths, const QString& question)
{
    // On the heap: if the owner goes while the question runs, it takes the box with it,
    // the answer is lost and nothing is deleted.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, QStringView(kConfirmDeleteCaption).toString(), question,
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
                 count == 1 ? QStringView(kConfirmDeleteOne).toString()
                            : QStringView(kConfirmDeleteMany).toString().arg(count));
}

void ConfirmAndDeleteFolder(QWidget* owner, std::u16string folder)
{
    AskAndDelete(owner, PathListRef::Of(std::move(folder)), QStringView(kConfirmDeleteFolder).toString());
}
