#include "my_edit.h"

#include <QKeyEvent>
#include <QTimer>

CMyEdit::CMyEdit(int controlId, QWidget* parent) : QLineEdit(parent), controlId(controlId)
{
}

void CMyEdit::keyPressEvent(QKeyEvent* event)
{
    // Reported before the edit handles the key, which it then does as usual.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Report(kEditEnter);
        break;
    case Qt::Key_Escape:
        Report(kEditEscapeOrFocusLost);
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CMyEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Selected once the focus has settled, so a mouse click that brought the focus does
    // not place the cursor over the selection.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void CMyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The edit's own context menu takes the focus only while it is open.
    if (event->reason() != Qt::PopupFocusReason)
        Report(kEditEscapeOrFocusLost);
}

void CMyEdit::Report(LPARAM reason)
{
    if (owner)
        PostMessageW(owner, WM_FRAME_EDIT_REPORT, static_cast<WPARAM>(controlId), reason);
}
