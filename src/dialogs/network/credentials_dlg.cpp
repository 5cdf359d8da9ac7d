/*
 * Builds the sign-in question for a server and lets worker threads ask it. The constructor fills
 * the fields from the previous answer, and Answer reads them back. AskCredentialsOnUiThread moves
 * the question onto the user-interface thread and blocks the caller until the dialog is done. Only
 * an OK replaces the caller's credentials.
 */
#include "dialogs/network/credentials_dlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QThread>

#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"
#include "resources/dialogs/network_dialogs.h"
#include "resources/strings/window_texts.h"

CCredentialsDlg::CCredentialsDlg(std::u16string_view server, bool refused, const SmbCredentials& previous,
                                 QWidget* owner)
    : TemplateDialog(networkCredentialsDialogTemplate, owner)
{
    // The prompt text gets the server name put into its placeholder.
    SetDlgItemText(this, IDC_CREDENTIALS_SERVER, WindowText(kCredentialsPrompt).arg(QStringView(server).toString()));
    GetDlgItem(this, IDC_CREDENTIALS_REFUSED)->setVisible(refused);
    SetDlgItemText(this, IDC_CREDENTIALS_USER, QStringView(previous.user).toString());
    SetDlgItemText(this, IDC_CREDENTIALS_DOMAIN, QStringView(previous.domain).toString());
    CheckDlgButton(this, IDC_CREDENTIALS_REMEMBER, previous.remember);
    // With a known user name, the only thing left to type is the password, so focus goes there.
    GetDlgItem(this, previous.user.empty() ? IDC_CREDENTIALS_USER : IDC_CREDENTIALS_PASSWORD)->setFocus();
}

SmbCredentials CCredentialsDlg::Answer() const
{
    return {GetDlgItemText(this, IDC_CREDENTIALS_USER).toStdU16String(),
            GetDlgItemText(this, IDC_CREDENTIALS_DOMAIN).toStdU16String(),
            GetDlgItemText(this, IDC_CREDENTIALS_PASSWORD).toStdU16String(),
            IsDlgButtonChecked(this, IDC_CREDENTIALS_REMEMBER)};
}

bool AskCredentialsOnUiThread(std::u16string_view server, bool refused, SmbCredentials& credentials)
{
    const std::u16string name(server);
    // Looked at again where the question would show: the window the request served may
    // have closed while the question was on its way.
    const CredentialsWanted wanted = ThreadCredentialsWanted();
    bool answered = false;
    auto ask = [&] {
        // A request no longer wanted leaves `answered` false, and the credentials stay as they
        // were.
        if (!StillWanted(wanted))
            return;
        CCredentialsDlg dialog(name, refused, credentials, QApplication::activeWindow());
        CenterWindow(dialog);
        // Cancel or close leaves `credentials` untouched and returns false.
        answered = RunModal(dialog) == IDOK;
        if (answered)
            credentials = dialog.Answer();
        // The password leaves no copy in the dialog's widgets.
        GetDlgItemAs<QLineEdit>(&dialog, IDC_CREDENTIALS_PASSWORD)->clear();
    };
    // With no application object there is nowhere to show the question.
    if (!qApp)
        return false;
    if (QThread::currentThread() == qApp->thread())
        ask();
    else
        QMetaObject::invokeMethod(qApp, ask, Qt::BlockingQueuedConnection);
    return answered;
}
