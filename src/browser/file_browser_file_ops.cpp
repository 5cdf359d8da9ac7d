#include "browser/file_browser_file_ops.h"

#include "browser/file_browser.h"
#include "browser/selected_paths.h"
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

void Delete(CFileBrowser& browser)
{
    const std::vector<int> rows = browser.SelectedRows();
    if (browser.kind != LocationKind::Folder || rows.empty())
        return;
    // Taken now, before the question: a reload while it is open empties the selection,
    // and an empty selection would name the folder on show.
    ConfirmAndDelete(&browser, SelectedPaths(browser.path, browser.fileList.get(), rows));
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
        Delete(browser);
        return true;
    default:
        return false;
    }
}
