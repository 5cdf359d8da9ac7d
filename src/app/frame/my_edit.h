// The address edit and the search box: a line edit that reports Enter, Escape and the
// loss of the focus to the window that owns it.
#pragma once

#include <QLineEdit>

#include "platform/ui/app_messages.h"
#include "platform/ui/window_messages.h"

class CMyEdit : public QLineEdit {
    Q_OBJECT

public:
    CMyEdit(int controlId, QWidget* parent);

    // The window told about Enter, Escape and focus loss, by a posted
    // WM_FRAME_EDIT_REPORT with the control id and the reason.
    HWND owner = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Report(LPARAM reason);

    int controlId;
};
