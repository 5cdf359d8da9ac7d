// "Open with": lets the user pick an installed application for a file, the programs
// associated with its type first, then every other one that opens files.
#pragma once

#include <QDialog>
#include <QList>

#include "desktop_entry.h"

class QListWidget;
class QPushButton;

class COpenWithDlg : public QDialog {
    Q_OBJECT

public:
    // `file` is what the chosen program is given: a host path or an smb:// address.
    COpenWithDlg(const QString& file, const QString& mimeType, const QString& workingDirectory,
                 QWidget* parent = nullptr);

    // The applications offered, in the order shown.
    const QList<DesktopEntry>& Applications() const { return applications_; }
    QListWidget* ApplicationList() const { return list_; }

    // Starts the selected application on the file; false when none is selected or it
    // could not be started.
    bool LaunchSelected();

    void accept() override;

private:
    QString file_;
    QString workingDirectory_;
    QList<DesktopEntry> applications_;
    QListWidget* list_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
