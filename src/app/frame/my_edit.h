// The address edit and the search box: a line edit that reports Enter, Escape and the
// loss of the focus to the window that owns it.
#pragma once

#include <QLineEdit>

class CMyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CMyEdit(QWidget* parent);

signals:
    // Emitted before the edit handles the key; the window connects them queued, so that it
    // acts once the edit is done with the event.
    void EnterPressed();
    void EscapedOrLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
