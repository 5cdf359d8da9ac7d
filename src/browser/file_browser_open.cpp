// Opening items: entering folders, drives, servers and shares, launching files.
#include "file_browser.h"

#include "model/place_paths.h"
#include "state/app_state.h"
#include "views/open_item.h"

void CFileBrowser::OpenSelected(bool newWindow)
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    // Several rows never replace one another in this view: each gets a window.
    const bool inNewWindows = rows.size() > 1 || appState.openInNewWindow || newWindow;
    for (const int row : rows)
        OpenItem(row, inNewWindows);
}

void CFileBrowser::OpenItem(int index, bool newWindow)
{
    if (loading || !fileList || index < 0 || index >= fileList->GetSize())
        return;
    const FileDetail& item = (*fileList)[index];
    if (kind == Folder && (item.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        OpenFile(this, path + item.name, path);
        return;
    }
    if (kind == Computer && MountAndOpen(item, newWindow))
        return;
    const Location target = ItemPlace(kind, path, item);
    CFileBrowser* browser = this;
    if (newWindow && newWindowOpener_) {
        browser = newWindowOpener_();
        if (!browser)
            return;
    }
    browser->Navigate(target.path, target.kind, false);
}
