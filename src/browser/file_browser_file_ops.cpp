#include "browser/file_browser_file_ops.h"

#include "browser/file_browser.h"
#include "browser/selected_paths.h"
#include "fileops/file_op_dlg.h"
#include "listing/trash_listing.h"
#include "model/path_list.h"
#include "platform/kernel/trash.h"
#include "resources/resource_ids.h"
#include "views/clipboard.h"
#include "views/confirm_delete.h"

namespace {

void CutOrCopy(CFileBrowser& browser, bool cut)
{
    const std::vector<int> rows = browser.SelectedRows();
    if ((browser.kind != LocationKind::Server && browser.kind != LocationKind::Folder) || rows.empty())
        return;
    FillClipboard(SelectedPaths(browser.path, browser.fileList.get(), rows), cut);
}

void Paste(CFileBrowser& browser)
{
    if (!ClipboardHoldsList())
        return;
    std::u16string destination;
    if (!PasteDestination(browser.kind, browser.path, browser.fileList.get(), browser.SelectedRows(), destination))
        return;
    PasteClipboardInto(&browser, std::move(destination));
}

void Delete(CFileBrowser& browser, DeleteWay way)
{
    const std::vector<int> rows = browser.SelectedRows();
    if (browser.kind != LocationKind::Folder || rows.empty())
        return;
    // Taken now, before the question: a reload while it is open empties the selection,
    // and an empty selection would name the folder on show.
    ConfirmAndDelete(&browser, SelectedPaths(browser.path, browser.fileList.get(), rows), way);
}

// The selected items of the Trash go back where they came from.
void Restore(CFileBrowser& browser)
{
    const auto* trash = dynamic_cast<const TrashList*>(browser.fileList.get());
    const std::vector<int> rows = browser.SelectedRows();
    if (browser.kind != LocationKind::Trash || !trash || rows.empty())
        return;
    PathListRef items = PathListRef::New();
    for (const int row : rows)
        items->Add(trash->ItemOf((*trash)[row]));
    RequestFileOp(&browser, FileOpKind::Restore, items.HandOver());
}

// Every item of every Trash as it is when the user asks, not when the question is
// answered: what is trashed meanwhile stays.
void EmptyTrash(CFileBrowser& browser)
{
    PathListRef items = PathListRef::New();
    for (const TrashEntry& entry : ListTrash())
        items->Add(entry.item);
    if (items->GetSize() > 0)
        ConfirmAndEmptyTrash(&browser, std::move(items));
}

} // namespace

bool HandleFileOpCommand(CFileBrowser& browser, int commandId)
{
    switch (commandId) {
    case ID_CUT:
        CutOrCopy(browser, true);
        return true;
    case ID_COPY:
        CutOrCopy(browser, false);
        return true;
    case ID_PASTE:
        Paste(browser);
        return true;
    case ID_DELETE:
        Delete(browser, DeleteWay::AsSet);
        return true;
    case ID_DELETE_PERMANENTLY:
        Delete(browser, DeleteWay::Permanently);
        return true;
    case ID_RESTORE:
        Restore(browser);
        return true;
    case ID_EMPTY_TRASH:
        EmptyTrash(browser);
        return true;
    default:
        return false;
    }
}
