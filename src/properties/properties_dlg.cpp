#include "properties/properties_dlg.h"

#include "platform/ui/help_topic.h"
#include "resources/dialogs/properties_dialogs.h"

CPropertiesDlg::CPropertiesDlg(const DialogTemplate& layout, QWidget* parent) : TemplateDialog(layout, parent)
{
    setModal(false);
    // The four properties dialogs share one page of the help.
    SetHelpTopic(this, kDialogHelpBase + IDD_FILE_PROPERTIES);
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
