// The "Preferences" dialog: the seven preference flags as check boxes. It only edits them;
// the browser window that opened it applies what must change at once.
#pragma once

#include "platform/ui/template_dialog.h"

class CSettingsDlg : public TemplateDialog {
    Q_OBJECT

public:
    explicit CSettingsDlg(QWidget* parent = nullptr);

    // Shows the members in the boxes and runs the dialog modally. OK copies the boxes back
    // into the members; any other way out leaves them as they were. IDOK or IDCANCEL.
    int DoModal();

    // Each 0 or 1.
    int showHiddenFiles = 0;
    int autoExpandTree = 0;
    int openInNewWindow = 0;
    int sizesInBytes = 0;
    int classicAddressBar = 0;
    int showExtensionAsType = 0;
    int deleteToTrash = 0;

protected:
    void OnCommand(int id) override;

private:
    void UpdateData(bool fromControls);
};

// Runs the dialog over the process's seven flags, owned by `owner`; on OK stores the boxes
// back into the flags and answers true.
bool EditPreferences(QWidget* owner);
