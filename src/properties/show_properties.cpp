/*
 * Chooses and opens the properties dialog for a selection or a drive, and installs these openers
 * as the item services. Each dialog is made with new and given its path or list; it is deleted
 * here only when its Create returns false.
 */
#include "properties/show_properties.h"

#include "model/error_text.h"
#include "model/item_entry.h"
#include "platform/kernel/errors.h"
#include "properties/drive_properties_dlg.h"
#include "properties/file_properties_dlg.h"
#include "properties/folder_properties_dlg.h"
#include "properties/multi_properties_dlg.h"
#include "views/error_box.h"
#include "views/item_services.h"

namespace {

template <class Dialog>
void CreateOrDelete(Dialog* dialog)
{
    // For the file and folder dialogs a false Create comes before show(), so no window is left
    // behind.
    if (!dialog->Create())
        delete dialog;
}

} // namespace

void OpenItemProperties(QWidget* owner, PathListRef targets)
{
    if (!targets || targets->GetSize() == 0)
        return;
    // The multi-item dialog's Create returns nothing, so it is never deleted here; the list is
    // moved into it.
    if (targets->GetSize() > 1) {
        auto* dialog = new CMultiPropertiesDlg(owner);
        dialog->items = std::move(targets);
        dialog->Create();
        return;
    }
    const std::u16string path = (*targets)[0];
    // A server or share root counts as a folder without asking the network.
    WIN32_FIND_DATAW entry;
    if (!GetItemEntry(path.c_str(), entry)) {
        // The error is read at once, before any other call can replace it.
        ShowErrorBox(owner, kActionAccessSelectedItem, GetLastError());
        return;
    }
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        auto* dialog = new CFolderPropertiesDlg(owner);
        dialog->path = path;
        CreateOrDelete(dialog);
    } else {
        auto* dialog = new CFilePropertiesDlg(owner);
        dialog->path = path;
        CreateOrDelete(dialog);
    }
}

void OpenDriveProperties(QWidget* owner, const std::u16string& root)
{
    auto* dialog = new CDrivePropertiesDlg(owner);
    dialog->root = root;
    CreateOrDelete(dialog);
}

void InstallPropertiesServices()
{
    itemServices().showItemProperties = OpenItemProperties;
    itemServices().showDriveProperties = OpenDriveProperties;
}
