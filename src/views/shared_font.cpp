/*
 * Builds the 10-point message-box font on the first call and returns that same object on every
 * later call.
 */
#include "views/shared_font.h"

#include <QApplication>
#include <QFont>

const QFont& SharedFont()
{
    static const QFont font = [] {
        QFont message = QApplication::font("QMessageBox");
        message.setPointSize(10);
        return message;
    }();
    return font;
}
