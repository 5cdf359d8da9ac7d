#include "properties/show_properties.h"

#include "model/item_entry.h"
#include "model/location.h"
#include "platform/kernel/errors.h"
#include "properties/drive_properties_dlg.h"
#include "properties/file_properties_dlg.h"
#include "properties/folder_properties_dlg.h"
#include "properties/multi_properties_dlg.h"
#include "views/error_box.h"

namespace {

template <class Dialog>
void CreateOrDelete(Dialog* dialog)
{
    if (!dialog->Create())
        delete dialog;
}

} // namespace

void ShowProperties(QWidget* owner, PathListRef targets)
{
    if (!targets || targets->GetSize() == 0)
        return;
    if (targets->GetSize() > 1) {
        auto* dialog = new CMultiPropertiesDlg(owner);
        dialog->items = std::move(targets);
        dialog->Create();
        return;
    }
    const std::u16string path = (*targets)[0];
    WIN32_FIND_DATAW entry;
    if (!GetItemEntry(path.c_str(), entry)) {
        ShowErrorBox(owner, u"access the selected item", GetLastError());
        return;
    }
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        ShowFolderProperties(owner, path);
        return;
    }
    auto* dialog = new CFilePropertiesDlg(owner);
    dialog->path = path;
    CreateOrDelete(dialog);
}

void ShowFolderProperties(QWidget* owner, std::u16string folderPath)
{
    auto* dialog = new CFolderPropertiesDlg(owner);
    dialog->path = std::move(folderPath);
    CreateOrDelete(dialog);
}

void ShowDriveProperties(QWidget* owner, std::u16string root)
{
    auto* dialog = new CDrivePropertiesDlg(owner);
    dialog->root = std::move(root);
    CreateOrDelete(dialog);
}

void ShowPlaceProperties(QWidget* owner, int kind, const std::u16string& path, int selectedCount, PathListRef selected)
{
    bool drive = false;
    switch (kind) {
    case Computer:
        if (selectedCount != 1)
            return;
        drive = true;
        break;
    case Server:
        if (selectedCount == 0)
            return;
        break;
    case Folder:
        drive = selectedCount == 0 && path.size() == 3;
        break;
    default:
        return;
    }
    if (!drive) {
        ShowProperties(owner, std::move(selected));
        return;
    }
    // A listed drive's name, or the drive's root folder, begins with its letter and colon.
    if (selected && selected->GetSize() > 0)
        ShowDriveProperties(owner, (*selected)[0].substr(0, 2) + u'\\');
}
