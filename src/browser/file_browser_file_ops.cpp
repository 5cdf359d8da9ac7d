#include "browser/file_browser_file_ops.h"

#include <QMessageBox>

#include "browser/clipboard.h"
#include "browser/file_browser.h"
#include "browser/selected_paths.h"
#include "fileops/file_op_dlg.h"
#include "resources/resource_ids.h"

namespace {

void CutOrCopy(CFileBrowser& browser, bool cut)
{
    const std::vector<int> rows = browser.SelectedRows();
    if ((browser.kind != Server && browser.kind != Folder) || rows.empty())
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
    // The clipboard keeps its list and its cut flag: pasting again repeats the request.
    RequestFileOp(&browser, ClipboardIsCut() ? FileOpKind::Move : FileOpKind::Copy, ClipboardReference(),
                  std::move(destination));
}

void Delete(CFileBrowser& browser)
{
    const std::size_t count = browser.SelectedRows().size();
    if (browser.kind != Folder || count == 0)
        return;
    const QString text = count == 1
        ? QStringLiteral("Are you sure you want to permanently delete the selected item?")
        : QStringLiteral("Are you sure you want to permanently delete the %1 selected items?").arg(count);
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Confirm Delete"), text,
                         QMessageBox::Yes | QMessageBox::No, &browser);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    // Read after the question: the selection is what the user agreed to now.
    RequestFileOp(&browser, FileOpKind::Delete,
                  SelectedPaths(browser.path, browser.fileList.get(), browser.SelectedRows()));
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
