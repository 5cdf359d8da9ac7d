/*
 * Registers SMB, routes its credentials prompt through AskCredentialsOnUiThread, and binds the Map
 * and Disconnect drive commands to their dialogs.
 */
#include "dialogs/network/network_services.h"

#include <QApplication>

#include "dialogs/network/credentials_dlg.h"
#include "dialogs/network/network_drive_dlgs.h"
#include "platform/net/smb/smb_backend.h"
#include "views/item_services.h"

void InstallNetworkServices()
{
    RegisterSmbBackend();
    SetSmbCredentialPrompt(AskCredentialsOnUiThread);
    // The active window is read each time the command runs, so the dialog opens over the window
    // current then.
    itemServices().mapNetworkDrive = [] { RunMapNetworkDriveDialog(QApplication::activeWindow()); };
    itemServices().disconnectNetworkDrive = [] { RunDisconnectNetworkDriveDialog(QApplication::activeWindow()); };
}
