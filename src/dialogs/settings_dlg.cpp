/*
 * Edits the seven preference flags through a template dialog's check boxes. kBindings pairs each
 * int member with its box, so UpdateData moves every flag in one loop: into the boxes before the
 * dialog shows, and back into the members only on OK. EditPreferences fills the dialog from
 * appState and writes appState back only when DoModal answers IDOK.
 */
#include "dialogs/settings_dlg.h"

#include "platform/ui/modal_dialog.h"
#include "resources/dialogs/preferences_dialog.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"

namespace {

// Each member with its check box, in the order the members are exchanged.
struct Binding {
    // A pointer to member, so a single table serves every flag.
    int CSettingsDlg::*member;
    int id;
};

constexpr Binding kBindings[] = {
    {&CSettingsDlg::showHiddenFiles, IDC_SHOW_HIDDEN_FILES},
    {&CSettingsDlg::autoExpandTree, IDC_AUTO_EXPAND_TREE},
    {&CSettingsDlg::openInNewWindow, IDC_OPEN_IN_NEW_WINDOW},
    {&CSettingsDlg::sizesInBytes, IDC_SIZES_IN_BYTES},
    {&CSettingsDlg::classicAddressBar, IDC_CLASSIC_ADDRESS_BAR},
    {&CSettingsDlg::showExtensionAsType, IDC_EXTENSION_AS_TYPE},
    {&CSettingsDlg::deleteToTrash, IDC_DELETE_TO_TRASH},
};

} // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent) : TemplateDialog(preferencesDialogTemplate, parent)
{
}

int CSettingsDlg::DoModal()
{
    // The boxes are set from the members before the dialog becomes visible.
    UpdateData(false);
    CenterWindow(*this);
    return RunModal(*this);
}

void CSettingsDlg::OnCommand(int id)
{
    // The boxes are read before the base class handles OK, while the controls can still be read.
    if (id == IDOK)
        UpdateData(true);
    TemplateDialog::OnCommand(id);
}

void CSettingsDlg::UpdateData(bool fromControls)
{
    for (const Binding& binding : kBindings) {
        if (fromControls)
            this->*binding.member = IsDlgButtonChecked(this, binding.id) ? 1 : 0;
        else
            CheckDlgButton(this, binding.id, this->*binding.member != 0);
    }
}

bool EditPreferences(QWidget* owner)
{
    CSettingsDlg dialog(owner);
    dialog.showHiddenFiles = appState.showHiddenFiles ? 1 : 0;
    dialog.autoExpandTree = appState.autoExpandTree ? 1 : 0;
    dialog.openInNewWindow = appState.openInNewWindow ? 1 : 0;
    dialog.sizesInBytes = appState.sizesInBytes ? 1 : 0;
    dialog.classicAddressBar = appState.classicAddressBar ? 1 : 0;
    dialog.showExtensionAsType = appState.showExtensionAsType ? 1 : 0;
    dialog.deleteToTrash = appState.deleteToTrash ? 1 : 0;
    // Cancel or closing the window leaves appState untouched.
    if (dialog.DoModal() != IDOK)
        return false;
    appState.showHiddenFiles = dialog.showHiddenFiles != 0;
    appState.autoExpandTree = dialog.autoExpandTree != 0;
    appState.openInNewWindow = dialog.openInNewWindow != 0;
    appState.sizesInBytes = dialog.sizesInBytes != 0;
    appState.classicAddressBar = dialog.classicAddressBar != 0;
    appState.showExtensionAsType = dialog.showExtensionAsType != 0;
    appState.deleteToTrash = dialog.deleteToTrash != 0;
    return true;
}
