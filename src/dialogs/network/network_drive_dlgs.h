// "Map Network Drive" and "Disconnect Network Drives": the drive table's mapped drives,
// chosen by the user. Neither reloads anything; Computer shows the change when listed.
#pragma once

#include "platform/ui/template_dialog.h"

class CMapNetworkDriveDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CMapNetworkDriveDlg(QWidget* owner = nullptr);

protected:
    // OK maps the drive, or says why not and stays open.
    void OnCommand(int id) override;
};

class CDisconnectNetworkDriveDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CDisconnectNetworkDriveDlg(QWidget* owner = nullptr);

protected:
    // OK disconnects the selected drives.
    void OnCommand(int id) override;
};

// The commands' handlers: each runs its dialog modally over `owner`.
void RunMapNetworkDriveDialog(QWidget* owner);
void RunDisconnectNetworkDriveDialog(QWidget* owner);
