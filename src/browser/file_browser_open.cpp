// Opening items: entering folders, drives, servers and shares, launching files.
#include "file_browser.h"

#include "state/app_state.h"
#include "place_paths.h"
#include "platform/shell/shell_execute.h"

namespace {

// Starts the file's program with the folder as working directory; a file no program is
// registered for brings up the choice of a program instead. Other failures are silent.
void LaunchFile(const std::u16string& folder, const std::u16string& name)
{
    const std::u16string file = folder + name;
    if (ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL) == SE_ERR_NOASSOC) {
        const std::u16string parameters = u"shell32.dll,OpenAs_RunDLL " + file;
        ShellExecuteW(nullptr, nullptr, u"rundll32.exe", parameters.c_str(), folder.c_str(), SW_SHOWNORMAL);
    }
}

} // namespace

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
        LaunchFile(path, item.name);
        return;
    }
    const Location target = ItemPlace(kind, path, item);
    CFileBrowser* browser = this;
    if (newWindow && newWindowOpener_) {
        browser = newWindowOpener_();
        if (!browser)
            return;
    }
    browser->Navigate(target.path, target.kind, false);
}
