// "Open With": lets the user pick an installed application for a file, the programs
// associated with its type first, then every other one that opens files, or type a
// command line of their own. A picked application can be remembered for the type.
#pragma once

#include <QDialog>
#include <QList>

#include "platform/shell/desktop_entry.h"
#include "platform/shell/desktop_launch.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class COpenWithDlg : public QDialog {
    Q_OBJECT

public:
    explicit COpenWithDlg(const FileToOpen& file, QWidget* parent = nullptr);

    // The applications offered, in the order shown.
    const QList<DesktopEntry>& Applications() const { return applications_; }
    QListWidget* ApplicationList() const { return list_; }
    QLineEdit* CommandLine() const { return commandLine_; }
    QCheckBox* RememberChoice() const { return remember_; }

    // Starts the typed command line when there is one, else the selected application,
    // on the file.
    LaunchResult LaunchChoice();

    // Launches; a program that cannot start is reported and the dialog stays open.
    void accept() override;

private:
    void UpdateButtons();

    FileToOpen file_;
    QList<DesktopEntry> applications_;
    QListWidget* list_ = nullptr;
    QLineEdit* commandLine_ = nullptr;
    QCheckBox* remember_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
