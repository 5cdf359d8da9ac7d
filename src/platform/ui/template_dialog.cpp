#include "platform/ui/template_dialog.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/ui/help_topic.h"

TemplateDialog::TemplateDialog(const DialogTemplate& layout, QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, layout);
    // F1 asks for the dialog's own page; the help file may map it or show its contents.
    SetHelpTopic(this, kDialogHelpBase + layout.id);
    for (const DialogItem& item : layout.items) {
        if (item.controlClass != ControlClass::Button || item.id == IDC_STATIC)
            continue;
        // Enter is routed by keyPressEvent as Windows routes it; Qt's own choice of a
        // default button would make the first push button answer Enter.
        if (auto* push = GetDlgItemAs<QPushButton>(this, item.id)) {
            push->setAutoDefault(false);
            if (push->isDefault())
                defaultId_ = item.id;
        }
        if (auto* button = GetDlgItemAs<QAbstractButton>(this, item.id)) {
            const int id = item.id;
            connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        }
    }
}

void TemplateDialog::OnCommand(int id)
{
    if (id == IDOK || id == IDCANCEL)
        done(id);
}

void TemplateDialog::accept()
{
    OnCommand(IDOK);
}

void TemplateDialog::reject()
{
    OnCommand(IDCANCEL);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // A focused push button takes Enter, then the template's default button; with
        // neither, Enter is IDOK even when no such button exists.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QWidget* target = focused && focused->parentWidget() == this ? focused : GetDlgItem(this, defaultId_);
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            if (button->isEnabled() && button->isVisible())
                button->click();
            return;
        }
        OnCommand(IDOK);
        return;
    }
    QDialog::keyPressEvent(event);
}
