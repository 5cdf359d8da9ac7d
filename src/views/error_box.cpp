#include "views/error_box.h"

#include <QMessageBox>
#include <QPointer>

#include "model/error_text.h"

void ShowErrorBox(QWidget* owner, std::u16string_view action, DWORD code)
{
    QString text = QString::fromUtf16(ErrorBoxText(action, code).c_str());
    // The system's texts end in CR LF; a label shows only the line break.
    text.remove(QLatin1Char('\r'));
    // On the heap: if the owner goes while the box runs, it takes the box with it, and
    // the pointer tells us so.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Critical, QString::fromUtf16(kErrorBoxCaption.data(), kErrorBoxCaption.size()),
                        text, QMessageBox::Ok, owner);
    // Paths and names are shown as they are, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->exec();
    delete box;
}

void ShowErrorBoxLater(QWidget* owner, std::u16string_view action, DWORD code)
{
    QMetaObject::invokeMethod(
        owner, [owner, action = std::u16string(action), code] { ShowErrorBox(owner, action, code); },
        Qt::QueuedConnection);
}
