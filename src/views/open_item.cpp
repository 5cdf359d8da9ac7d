/*
 * Turns the platform's launch calls into the list actions. Each launch returns a LaunchResult, and
 * ShowLaunchFailure shows an error box only when nothing started. OpenFile falls back to the
 * program chooser when no program is registered for the file. RunOpenInCommand maps menu command
 * ids to launches. NameProgramsInMenu renames the "Open in" entries and enables or greys out the
 * disk entry.
 */
#include "views/open_item.h"

#include <QAction>
#include <QMenu>

#include "dialogs/open_with_dlg.h"
#include "model/error_text.h"
#include "platform/shell/desktop_launch.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"

namespace {

// The file is described for the dialog first; if that fails, the failure is reported and no dialog
// opens.
void ChooseProgram(QWidget* owner, const std::u16string& path, const std::u16string& folder)
{
    FileToOpen file;
    const LaunchResult described = DescribeFileToOpen(path, folder, file);
    if (!described.Started()) {
        ShowLaunchFailure(owner, described);
        return;
    }
    COpenWithDlg dialog(file, owner);
    RunModal(dialog);
}

void Rename(QMenu* menu, UINT id, const QString& name)
{
    // An entry missing from the menu, or an empty name from the lookup, leaves the menu's own text
    // unchanged.
    if (QAction* entry = FindMenuCommand(menu, id); entry && !name.isEmpty())
        entry->setText(name);
}

} // namespace

void ShowLaunchFailure(QWidget* owner, const LaunchResult& result)
{
    if (!result.Started())
        ShowMessageBox(owner, QMessageBox::Critical, WindowText(kErrorBoxCaption), LaunchFailureText(result));
}

void OpenFile(QWidget* owner, const std::u16string& path, const std::u16string& folder)
{
    const LaunchResult result = OpenDocument(path, folder);
    // Only a missing handler leads to the chooser. Every other result goes to ShowLaunchFailure,
    // including a successful start, for which it shows nothing.
    if (result.failure == LaunchFailure::NoHandler)
        ChooseProgram(owner, path, folder);
    else
        ShowLaunchFailure(owner, result);
}

bool RunOpenInCommand(QWidget* owner, int commandId, const std::u16string& path, const std::u16string& folder)
{
    switch (commandId) {
    case ID_OPEN_IN_NOTEPAD:
        ShowLaunchFailure(owner, OpenInTextEditor(path, folder));
        return true;
    case ID_OPEN_WITH_CHOICE:
        ChooseProgram(owner, path, folder);
        return true;
    case ID_OPEN_COMMAND_PROMPT:
        ShowLaunchFailure(owner, OpenTerminalIn(path));
        return true;
    // Unknown ids are left to the caller, which sees false and handles its own commands.
    default:
        return false;
    }
}

void StartDiskManagement(QWidget* owner)
{
    ShowLaunchFailure(owner, StartDiskUtility());
}

void NameProgramsInMenu(QMenu* menu)
{
    // Names are looked up only for entries the menu shows; the lookups read the
    // installed applications.
    const auto shown = [menu](UINT id) {
        QAction* entry = FindMenuCommand(menu, id);
        return entry && entry->isVisible();
    };
    if (shown(ID_OPEN_IN_NOTEPAD))
        Rename(menu, ID_OPEN_IN_NOTEPAD, TextEditorName());
    if (shown(ID_OPEN_COMMAND_PROMPT))
        Rename(menu, ID_OPEN_COMMAND_PROMPT, TerminalName());
    // Unlike the renamed entries, the disk entry is checked whether or not it is visible, so the
    // installed-utility lookup always runs when the entry exists.
    if (QAction* disks = FindMenuCommand(menu, ID_MANAGE_DISKS))
        disks->setEnabled(DiskUtilityInstalled());
}
