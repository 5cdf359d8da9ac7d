#include "my_edit.h"

#include <QKeyEvent>
#include <QTimer>

CMyEdit::CMyEdit(QWidget* parent) : QLineEdit(parent)
{
}

void CMyEdit::keyPressEvent(QKeyEvent* event)
{
    // Reported before the edit handles the key, which it then does as usual.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit EnterPressed();
        break;
    case Qt::Key_Escape:
        emit EscapedOrLeft();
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
        emit EscapedOrLeft();
}
