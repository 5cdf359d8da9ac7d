#include "platform/ui/modal_dialog.h"

#include <QDialog>
#include <QPointer>

int RunModal(QDialog& dialog)
{
    // QDialog::exec() makes a dialog whose modality was never set application-modal.
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec();
}

QMessageBox::StandardButton ShowMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    // On the heap: if the owner goes while the box runs, it takes the box with it, and
    // the pointer tells us so.
    const QPointer<QMessageBox> box = new QMessageBox(icon, caption, text, buttons, owner);
    box->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    const int answer = RunModal(*box);
    if (!box)
        return QMessageBox::NoButton;
    delete box;
    return static_cast<QMessageBox::StandardButton>(answer);
}
