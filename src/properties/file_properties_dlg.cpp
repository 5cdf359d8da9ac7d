/*
 * Fills the file dialog once from a single entry look-up and adds only the size to the shared
 * fields.
 */
#include "properties/file_properties_dlg.h"

#include "properties/engine/properties_text.h"
#include "properties/properties_fields.h"
#include "resources/dialogs/properties_dialogs.h"

CFilePropertiesDlg::CFilePropertiesDlg(QWidget* parent) : CPropertiesDlg(filePropertiesTemplate, parent)
{
}

bool CFilePropertiesDlg::Create()
{
    WIN32_FIND_DATAW entry;
    if (!ShowItemEntry(*this, path, entry))
        return false;
    // The entry splits the size into two 32-bit halves: high 1 and low 5 give 4294967301.
    const ULONGLONG size = (ULONGLONG{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
    SetDlgItemText(this, IDC_PROPERTIES_SIZE, QStringView(SizeWithBytesText(size)).toString());
    show();
    return true;
}
