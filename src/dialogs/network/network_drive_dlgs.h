// "Map Network Drive" and "Disconnect Network Drives": the drive table's mapped drives,
// chosen by the user. Neither reloads anything; Computer shows the change when listed.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ui/template_dialog.h"

class CMapNetworkDriveDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CMapNetworkDriveDlg(QWidget* owner = nullptr);
    ~CMapNetworkDriveDlg() override;

protected:
    // OK asks a worker whether the share answers, and maps the drive when it does, or says
    // why not and stays open. The letter, folder and reconnect choice are the ones shown
    // at the click; the controls stay disabled until the answer comes.
    void OnCommand(int id) override;

private:
    void OnShareChecked(char16_t letter, const std::u16string& root, bool reconnect, DWORD error);
    void ShowProblem(DWORD error);
    void EnableChoices(bool enable);

    // Cleared as the dialog goes: a check still under way then asks no credentials
    // question for a dialog the user has closed.
    std::shared_ptr<std::atomic<bool>> checkWanted_ = std::make_shared<std::atomic<bool>>(true);
};

class CDisconnectNetworkDriveDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CDisconnectNetworkDriveDlg(QWidget* owner = nullptr);

protected:
    // Lists the drives the user mapped, the only ones it can disconnect. OK disconnects
    // the selected ones; each that fails is reported in the error box.
    void OnCommand(int id) override;
};

// The commands' handlers: each runs its dialog modally over `owner`.
void RunMapNetworkDriveDialog(QWidget* owner);
void RunDisconnectNetworkDriveDialog(QWidget* owner);
