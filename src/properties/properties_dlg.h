// What every properties dialog is: a modeless window from its template that counts in
// the window count while it exists, does nothing on Enter and goes away on Close,
// Escape or the close box.
#pragma once

#include "platform/ui/template_dialog.h"
#include "platform/ui/window_count.h"

class CPropertiesDlg : public TemplateDialog {
    Q_OBJECT
protected:
    CPropertiesDlg(const DialogTemplate& layout, QWidget* parent);

    void OnCommand(int id) override;
    // Hides the window now and deletes it once the event loop is back.
    void Destroy();

private:
    OpenWindowCount windowCount_;
};
