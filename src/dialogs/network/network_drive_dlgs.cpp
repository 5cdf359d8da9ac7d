/*
 * Holds the map and disconnect dialogs for network drives. The map dialog offers free letters and
 * checks the share on a detached worker thread. The answer comes back through the application's
 * event queue, and the drive is added only after the share has replied. The flag behind
 * checkWanted_ is shared with that worker and cleared when the dialog goes, and a guarded pointer
 * drops a late answer. The disconnect dialog lists user-mapped drives and removes the selected
 * ones.
 */
#include "dialogs/network/network_drive_dlgs.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <thread>

#include "model/error_text.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/volumes.h"
#include "platform/net/net_enum.h"
#include "platform/net/smb/smb_credentials.h"
#include "platform/ui/modal_dialog.h"
#include "resources/dialogs/network_dialogs.h"
#include "views/error_box.h"

namespace {

QString ErrorText(DWORD error)
{
    // If the system has no text for the code, the problem line is left blank.
    WCHAR text[512];
    if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, 512, nullptr) == 0)
        return {};
    return QStringView(text).toString().trimmed();
}

} // namespace

CMapNetworkDriveDlg::CMapNetworkDriveDlg(QWidget* owner) : TemplateDialog(mapNetworkDriveDialogTemplate, owner)
{
    // Free letters from Z down, as network drives are usually given the last ones.
    DWORD used = 0;
    // Each used letter sets its own bit: A is bit 0, C is bit 2, Z is bit 25.
    for (const Drive& drive : ListDrives())
        used |= 1u << (drive.letter - u'A');
    auto* letters = GetDlgItemAs<QComboBox>(this, IDC_MAP_DRIVE);
    // The letters A to C are never offered. Z, the first free letter added, is the one shown at
    // first.
    for (char16_t letter = u'Z'; letter >= u'D'; --letter) {
        if (!(used & (1u << (letter - u'A'))))
            letters->addItem(QStringLiteral("%1:").arg(QChar(letter)));
    }
    CheckDlgButton(this, IDC_MAP_RECONNECT, true);
    GetDlgItem(this, IDC_MAP_FOLDER)->setFocus();
}

// A check still running then finds the credentials question unwanted, so nothing is asked over a
// dialog that is gone.
CMapNetworkDriveDlg::~CMapNetworkDriveDlg()
{
    *checkWanted_ = false;
}

void CMapNetworkDriveDlg::OnCommand(int id)
{
    if (id != IDOK) {
        TemplateDialog::OnCommand(id);
        return;
    }
    // One check at a time, however OK arrives (Enter included).
    if (!GetDlgItem(this, IDOK)->isEnabled())
        return;
    const QString letter = GetDlgItemAs<QComboBox>(this, IDC_MAP_DRIVE)->currentText();
    std::u16string root;
    // An empty combo means no letter is free.
    if (letter.isEmpty())
        return ShowProblem(ERROR_ALREADY_ASSIGNED);
    // A folder text that does not parse as a share root never reaches the worker.
    if (!ParseShareRoot(GetDlgItemText(this, IDC_MAP_FOLDER).trimmed().toStdU16String(), root))
        return ShowProblem(ERROR_BAD_NETPATH);
    // The item reads like "X:", so its first character is the letter.
    const char16_t drive = letter[0].unicode();
    const bool reconnect = IsDlgButtonChecked(this, IDC_MAP_RECONNECT);
    SetDlgItemText(this, IDC_MAP_PROBLEM, QString());
    EnableChoices(false);
    // A server that does not answer holds the worker up to the request time-out, never the
    // window; the credentials question, if the share asks, comes over this dialog. A dialog
    // closed meanwhile drops the answer.
    const QPointer<CMapNetworkDriveDlg> self(this);
    // The detached thread may outlive the dialog, so it captures only copies and the guarded
    // pointer.
    std::thread([self, wanted = CredentialsWanted(checkWanted_), drive, root, reconnect] {
        SetThreadCredentialsWanted(wanted);
        // The last error is read right after the call fails, before anything else can change it.
        const DWORD error =
            GetVolumeInformationW((root + u'\\').c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0)
                ? ERROR_SUCCESS
                : GetLastError();
        // The result is posted to the application's thread, so OnShareChecked runs on the
        // user-interface thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, drive, root, reconnect, error] {
                // A dialog destroyed meanwhile has a null pointer here, and the result is dropped.
                if (self)
                    self->OnShareChecked(drive, root, reconnect, error);
            },
            Qt::QueuedConnection);
    }).detach();
}

void CMapNetworkDriveDlg::OnShareChecked(char16_t letter, const std::u16string& root, bool reconnect, DWORD error)
{
    // The choices come back either way, so a failure can be corrected and retried.
    EnableChoices(true);
    // The drive is mapped only once the share has answered.
    if (error == ERROR_SUCCESS)
        error = AddMappedDrive(letter, root, reconnect);
    if (error != ERROR_SUCCESS)
        return ShowProblem(error);
    // Only a successful mapping passes OK on to the base handling.
    TemplateDialog::OnCommand(IDOK);
}

void CMapNetworkDriveDlg::ShowProblem(DWORD error)
{
    SetDlgItemText(this, IDC_MAP_PROBLEM, ErrorText(error));
}

void CMapNetworkDriveDlg::EnableChoices(bool enable)
{
    for (const int id : {IDC_MAP_DRIVE, IDC_MAP_FOLDER, IDC_MAP_RECONNECT, IDOK})
        GetDlgItem(this, id)->setEnabled(enable);
}

CDisconnectNetworkDriveDlg::CDisconnectNetworkDriveDlg(QWidget* owner)
    : TemplateDialog(disconnectNetworkDriveDialogTemplate, owner)
{
    auto* list = GetDlgItemAs<QListWidget>(this, IDC_DISCONNECT_LIST);
    for (const Drive& drive : ListDrives()) {
        if (drive.userMapped)
            list->addItem(QStringLiteral("%1:  %2").arg(QChar(drive.letter), QStringView(drive.networkRoot)));
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void CDisconnectNetworkDriveDlg::OnCommand(int id)
{
    if (id == IDOK) {
        // Each selected drive is removed in turn. A failure shows its error and the loop goes on
        // with the rest.
        for (const QListWidgetItem* item : GetDlgItemAs<QListWidget>(this, IDC_DISCONNECT_LIST)->selectedItems()) {
            if (const DWORD error = RemoveMappedDrive(item->text()[0].unicode()); error != ERROR_SUCCESS)
                ShowErrorBox(this, kActionDisconnectNetworkDrive, error);
        }
    }
    TemplateDialog::OnCommand(id);
}

// Both dialogs live on the stack and run modally, centred.
void RunMapNetworkDriveDialog(QWidget* owner)
{
    CMapNetworkDriveDlg dialog(owner);
    CenterWindow(dialog);
    RunModal(dialog);
}

void RunDisconnectNetworkDriveDialog(QWidget* owner)
{
    CDisconnectNetworkDriveDlg dialog(owner);
    CenterWindow(dialog);
    RunModal(dialog);
}
