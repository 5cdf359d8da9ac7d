/*
 * Fills the folder dialog's fixed fields once, then starts a worker that counts into the shared
 * record the dialog polls.
 */
#include "properties/folder_properties_dlg.h"

#include "properties/engine/folder_count.h"
#include "properties/properties_fields.h"
#include "resources/dialogs/properties_dialogs.h"

CFolderPropertiesDlg::CFolderPropertiesDlg(QWidget* parent) : CCountingPropertiesDlg(folderPropertiesTemplate, parent)
{
}

bool CFolderPropertiesDlg::Create()
{
    WIN32_FIND_DATAW entry;
    if (!ShowItemEntry(*this, path, entry))
        return false;
    // This is reached only after the look-up succeeded, so a false return starts no worker.
    StartFolderCount(path, stats);
    StartPolling();
    show();
    return true;
}
