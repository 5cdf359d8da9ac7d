#include "dialogs/network/network_services.h"

#include "dialogs/network/credentials_dlg.h"
#include "platform/net/smb/smb_backend.h"

void InstallNetworkServices()
{
    RegisterSmbBackend();
    SetSmbCredentialPrompt(AskCredentialsOnUiThread);
}
