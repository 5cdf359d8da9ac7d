// The middle-button gesture and the extra mouse buttons.
#include "file_browser.h"

#include <QAbstractItemView>
#include <QPainter>

#include "model/gesture.h"

// True for the buttons the browser takes: back, forward, and the middle button, which starts the
// gesture. False for the rest, which go to the item view.
bool CFileBrowser::PointerPressed(Qt::MouseButton button, const QPoint& point)
{
    switch (button) {
    case Qt::BackButton:
        GoBack();
        return true;
    case Qt::ForwardButton:
        GoForward();
        return true;
    case Qt::MiddleButton:
        // The view keeps the mouse while the button is down, so the whole gesture
        // reaches it even outside its area.
        gestureStart = point;
        gestureEnd = point;
        gestureActive = true;
        return true;
    default:
        return false;
    }
}

bool CFileBrowser::PointerMoved(const QPoint& point)
{
    if (!gestureActive)
        return false;
    gestureEnd = point;
    // The repaint redraws the gesture line from its start to the new end through PaintOverItems.
    ListWidget()->viewport()->update();
    return true;
}

bool CFileBrowser::PointerReleased(Qt::MouseButton button, const QPoint& point)
{
    if (!gestureActive)
        return false;
    // Another button released during the gesture is consumed, and the gesture continues.
    if (button != Qt::MiddleButton)
        return true;
    gestureEnd = point;
    gestureActive = false;
    ListWidget()->viewport()->update();
    // Only the net displacement is classified, not the path: starting at (100,100) and ending at
    // (40,105) gives (-60,5).
    const QPoint move = gestureEnd - gestureStart;
    switch (ClassifyGesture(move.x(), move.y())) {
    case GestureAction::Back:
        GoBack();
        break;
    case GestureAction::Forward:
        GoForward();
        break;
    case GestureAction::Up:
        GoUp();
        break;
    case GestureAction::Computer:
        Navigate({}, Computer, false);
        break;
    case GestureAction::None:
        break;
    }
    return true;
}

void CFileBrowser::PaintOverItems(QWidget* viewport) const
{
    // The line is drawn only while the gesture lasts; the update on release repaints without it.
    if (!gestureActive)
        return;
    QPainter painter(viewport);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(gestureStart, gestureEnd);
}
