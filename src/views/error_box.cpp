#include "views/error_box.h"

#include <QMetaObject>

#include "model/error_text.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/translated_text.h"

void ShowErrorBox(QWidget* owner, std::u16string_view action, DWORD code)
{
    QString text = QString::fromUtf16(ErrorBoxText(action, code).c_str());
    // The system's texts end in CR LF; a label shows only the line break.
    text.remove(QLatin1Char('\r'));
    ShowMessageBox(owner, QMessageBox::Critical, WindowText(kErrorBoxCaption), text);
}

void ShowErrorBoxLater(QWidget* owner, std::u16string_view action, DWORD code)
{
    QMetaObject::invokeMethod(
        owner, [owner, action = std::u16string(action), code] { ShowErrorBox(owner, action, code); },
        Qt::QueuedConnection);
}
