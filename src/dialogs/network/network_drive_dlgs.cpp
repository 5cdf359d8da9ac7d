#include "dialogs/network/network_drive_dlgs.h"

#include <QComboBox>
#include <QListWidget>

#include "platform/kernel/drive_table.h"
#include "platform/kernel/errors.h"
#include "resources/dialogs/network_dialogs.h"

namespace {

QString ErrorText(DWORD error)
{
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
    for (const Drive& drive : ListDrives())
        used |= 1u << (drive.letter - u'A');
    auto* letters = GetDlgItemAs<QComboBox>(this, IDC_MAP_DRIVE);
    for (char16_t letter = u'Z'; letter >= u'D'; --letter) {
        if (!(used & (1u << (letter - u'A'))))
            letters->addItem(QStringLiteral("%1:").arg(QChar(letter)));
    }
    CheckDlgButton(this, IDC_MAP_RECONNECT, true);
    GetDlgItem(this, IDC_MAP_FOLDER)->setFocus();
}

void CMapNetworkDriveDlg::OnCommand(int id)
{
    if (id != IDOK) {
        TemplateDialog::OnCommand(id);
        return;
    }
    const QString letter = GetDlgItemAs<QComboBox>(this, IDC_MAP_DRIVE)->currentText();
    const std::u16string folder = GetDlgItemText(this, IDC_MAP_FOLDER).trimmed().toStdU16String();
    const DWORD error = letter.isEmpty()
                            ? ERROR_ALREADY_ASSIGNED
                            : AddMappedDrive(letter[0].unicode(), folder, IsDlgButtonChecked(this, IDC_MAP_RECONNECT));
    if (error == ERROR_SUCCESS) {
        TemplateDialog::OnCommand(IDOK);
        return;
    }
    SetDlgItemText(this, IDC_MAP_PROBLEM, ErrorText(error));
}

CDisconnectNetworkDriveDlg::CDisconnectNetworkDriveDlg(QWidget* owner)
    : TemplateDialog(disconnectNetworkDriveDialogTemplate, owner)
{
    auto* list = GetDlgItemAs<QListWidget>(this, IDC_DISCONNECT_LIST);
    for (const Drive& drive : ListDrives()) {
        if (!drive.networkRoot.empty())
            list->addItem(QStringLiteral("%1:  %2").arg(QChar(drive.letter), QStringView(drive.networkRoot)));
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void CDisconnectNetworkDriveDlg::OnCommand(int id)
{
    if (id == IDOK) {
        for (const QListWidgetItem* item : GetDlgItemAs<QListWidget>(this, IDC_DISCONNECT_LIST)->selectedItems())
            RemoveMappedDrive(item->text()[0].unicode());
    }
    TemplateDialog::OnCommand(id);
}

void RunMapNetworkDriveDialog(QWidget* owner)
{
    CMapNetworkDriveDlg dialog(owner);
    CenterWindow(dialog);
    dialog.exec();
}

void RunDisconnectNetworkDriveDialog(QWidget* owner)
{
    CDisconnectNetworkDriveDlg dialog(owner);
    CenterWindow(dialog);
    dialog.exec();
}
