#include "views/confirm_delete.h"

#include "fileops/file_op_dlg.h"
#include "model/path_list.h"
#include "platform/kernel/trash.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"
#include "resources/strings/window_texts.h"
#include "state/app_state.h"

namespace {

// If the owner goes while the question runs, the answer is lost and nothing is deleted.
bool Agreed(QWidget* owner, std::u16string_view caption, const QString& question)
{
    return ShowMessageBox(owner, QMessageBox::Warning, WindowText(caption), question,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void AskAndRun(QWidget* owner, PathListRef paths, const QString& question, FileOpKind kind)
{
    if (Agreed(owner, kConfirmDeleteCaption, question))
        RequestFileOp(owner, kind, paths.HandOver());
}

bool AllCanMoveToTrash(const PathList& paths)
{
    for (int i = 0; i < paths.GetSize(); ++i) {
        if (!CanMoveToTrash(paths[i]))
            return false;
    }
    return true;
}

// The question while Delete moves items to the Trash: where a Trash can take every item
// it asks about that; otherwise it says so and offers the permanent delete instead, so
// that nothing is deleted for good without the user having read that it will be.
void AskAndTrash(QWidget* owner, PathListRef paths)
{
    const int count = paths->GetSize();
    const bool trash = AllCanMoveToTrash(*paths);
    const std::u16string_view question =
        trash ? (count == 1 ? kConfirmTrashOne : kConfirmTrashMany) : (count == 1 ? kNoTrashOne : kNoTrashMany);
    const QString text = count == 1 ? WindowText(question) : WindowText(question).arg(count);
    AskAndRun(owner, std::move(paths), text, trash ? FileOpKind::Trash : FileOpKind::Delete);
}

} // namespace

void ConfirmAndDelete(QWidget* owner, PathListRef paths, DeleteWay way)
{
    if (way == DeleteWay::AsSet && appState.deleteToTrash) {
        AskAndTrash(owner, std::move(paths));
        return;
    }
    const int count = paths->GetSize();
    AskAndRun(owner, std::move(paths),
              count == 1 ? WindowText(kConfirmDeleteOne) : WindowText(kConfirmDeleteMany).arg(count),
              FileOpKind::Delete);
}

void ConfirmAndDeleteFolder(QWidget* owner, std::u16string folder)
{
    if (appState.deleteToTrash) {
        AskAndTrash(owner, PathListRef::Of(std::move(folder)));
        return;
    }
    AskAndRun(owner, PathListRef::Of(std::move(folder)), WindowText(kConfirmDeleteFolder), FileOpKind::Delete);
}

void ConfirmAndEmptyTrash(QWidget* owner, PathListRef items)
{
    if (Agreed(owner, kConfirmEmptyTrashCaption, WindowText(kConfirmEmptyTrash)))
        RequestFileOp(owner, FileOpKind::EmptyTrash, items.HandOver());
}
