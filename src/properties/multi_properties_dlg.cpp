#include "properties/multi_properties_dlg.h"

#include "model/counted_text.h"
#include "platform/ui/translated_text.h"
#include "properties/engine/folder_count.h"
#include "properties/properties_fields.h"
#include "resources/dialogs/properties_dialogs.h"
#include "resources/strings/window_texts.h"

CMultiPropertiesDlg::CMultiPropertiesDlg(QWidget* parent) : CCountingPropertiesDlg(multiPropertiesTemplate, parent)
{
}

void CMultiPropertiesDlg::Create()
{
    const int count = items ? items->GetSize() : 0;
    ShowNameAndTitle(*this, WindowText(kItemsCount).arg(QString::fromStdU16String(NumberText(count))).toStdU16String());
    // The worker reads its own copy: the list's count of holders belongs to this thread.
    StartItemsCount(items ? items->paths : std::vector<std::u16string>{}, stats);
    StartPolling();
    show();
}
