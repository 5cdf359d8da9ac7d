// Dialogs that wait for their answer. A modal dialog blocks the window it belongs to,
// and that window's owners, never the program's other windows: each window is a program
// of its own to the user, and another one (a second start's, too) keeps working while
// this one asks.
#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Shows `dialog` modal to its parent window and returns its result when it closes. A
// dialog without a parent has no window to belong to and blocks the whole program. The
// dialog may be gone when this returns, if its owner closed while it ran: a caller that
// looks at it afterwards holds it in a QPointer.
int RunModal(QDialog& dialog);

// A message box over `owner` with `text` shown as it is (names and paths are never read
// as markup); the button pressed, or QMessageBox::NoButton when the owner went while the
// box was open.
QMessageBox::StandardButton ShowMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
