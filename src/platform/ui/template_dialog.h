// A QDialog built from a dialog template whose buttons, Enter, Escape and close box all
// arrive as commands with the control's id, so a dialog class handles them in one place.
#pragma once

#include <QDialog>

#include "platform/ui/dialog_builder.h"

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialog(const DialogTemplate& layout, QWidget* parent = nullptr);

protected:
    // A push button, check box or radio button with this id was clicked; Enter that no
    // button takes gives IDOK; Escape and the close box give IDCANCEL. By default IDOK
    // and IDCANCEL end the dialog with their id as the result and others do nothing.
    virtual void OnCommand(int id);

    void accept() override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int defaultId_ = IDC_STATIC;
};
