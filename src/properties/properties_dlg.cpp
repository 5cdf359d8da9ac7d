#include "properties/properties_dlg.h"

CPropertiesDlg::CPropertiesDlg(const DialogTemplate& layout, QWidget* parent) : TemplateDialog(layout, parent)
{
    setModal(false);
}

void CPropertiesDlg::OnCommand(int id)
{
    if (id == IDCANCEL)
        Destroy();
}

void CPropertiesDlg::Destroy()
{
    hide();
    deleteLater();
}
