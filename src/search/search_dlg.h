// The "Search" dialog: what to look for, where, and whether file contents count too.
// Modeless and without an owner; "Search" opens a results window and closes the dialog.
#pragma once

#include <string>

#include "platform/ui/template_dialog.h"
#include "platform/ui/window_count.h"

class QLineEdit;

class CSearchDlg : public TemplateDialog {
    Q_OBJECT

public:
    // The members are filled before Create, as the opener chooses.
    CSearchDlg();

    // Builds the controls from the members: an empty look-in text becomes every drive in
    // use. Then centres the dialog.
    void InitDialog();

    std::u16string searchFor;
    QLineEdit* searchForEdit = nullptr;
    // Places separated by vertical bars, as the field shows them: each name with its real
    // characters.
    std::u16string lookInText;
    QLineEdit* lookInEdit = nullptr;
    // Check box state: 1 ticked.
    int searchContents = 1;

protected:
    void OnCommand(int id) override;

private:
    // Copies the members into the controls, or the controls into the members.
    void UpdateData(bool fromControls);
    void Search();
    // Shows an error balloon on `edit` and gives it the focus.
    void ShowBalloon(QLineEdit* edit, const QString& text);
    void DestroyDialog();

    OpenWindowCount windowCount;
};

// Opens a dialog, modeless and shown, with these texts and the contents check. `lookIn`
// holds the places in the program's own form, joined by bars (look_in_text.h).
CSearchDlg* OpenSearchDialog(const std::u16string& searchFor, const std::u16string& lookIn, bool searchContents);

// Registers the search windows and dialog as the services browser windows use for their
// search box and Advanced Search.
void InstallSearchServices();
