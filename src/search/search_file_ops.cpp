/*
 * Asks before a permanent delete and starts paste operations, passing path lists with their
 * reference counts to RequestFileOp.
 */
#include "search/search_file_ops.h"

#include <QMessageBox>

#include "app/app_state.h"
#include "fileops/file_op_dlg.h"
#include "model/path_list.h"

void ConfirmAndDelete(QWidget* parent, PathList* paths)
{
    const int count = paths->GetSize();
    const QString text = count == 1
        ? QStringLiteral("Are you sure you want to permanently delete the selected item?")
        : QStringLiteral("Are you sure you want to permanently delete the %1 selected items?").arg(count);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Confirm Delete"), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // No is the default, so Enter alone never deletes.
    box.setDefaultButton(QMessageBox::No);
    // Either way the caller's reference is consumed: passed on to the operation on Yes, released
    // on No.
    if (box.exec() == QMessageBox::Yes)
        RequestFileOp(parent, FileOpKind::Delete, paths);
    else
        paths->Release();
}

void PasteInto(QWidget* parent, const std::u16string& destination)
{
    PathList* sources = appState.clipboardPaths;
    // Nothing happens when the clipboard holds no list.
    if (sources == nullptr)
        return;
    // The clipboard keeps its list; the operation holds a reference of its own.
    sources->AddRef();
    RequestFileOp(parent, appState.clipboardCut ? FileOpKind::Move : FileOpKind::Copy, sources, destination);
}
