// The question a server's sign-in asks: user name, domain and password.
#pragma once

#include "platform/net/smb/smb_credentials.h"
#include "platform/ui/template_dialog.h"

class CCredentialsDlg : public TemplateDialog {
    Q_OBJECT
public:
    // `refused`: the last answer for this server was turned away, which the dialog says.
    CCredentialsDlg(std::u16string_view server, bool refused, const SmbCredentials& previous, QWidget* owner = nullptr);

    SmbCredentials Answer() const;
};

// Asks on the user-interface thread, modal to the active window, while the calling
// worker waits; from that thread itself it asks directly.
bool AskCredentialsOnUiThread(std::u16string_view server, bool refused, SmbCredentials& credentials);
