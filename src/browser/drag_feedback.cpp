/*
 * Filters mouse events on item-view viewports to turn a left-button press and drag into drag
 * feedback. A press records the row and point; a move past the platform drag distance calls Begin.
 * Begin either hands the files to DragFilesOut or shows a floating image with the forbidden
 * cursor. While that image exists the filter consumes every mouse event, moving the image, and a
 * left release calls End to drop the image and restore the cursor.
 */
#include "browser/drag_feedback.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

#include "browser/file_browser.h"
#include "browser/selected_paths.h"
#include "views/file_drag.h"

// Only views that are children of the browser at this moment are watched. The filter is parented
// to the browser, which frees it.
DragFeedback* DragFeedback::Attach(CFileBrowser& browser)
{
    auto* feedback = new DragFeedback(browser);
    for (QAbstractItemView* view : browser.findChildren<QAbstractItemView*>())
        view->viewport()->installEventFilter(feedback);
    return feedback;
}

DragFeedback::DragFeedback(CFileBrowser& browser) : QObject(&browser), browser_(browser)
{
}

DragFeedback::~DragFeedback()
{
    // Pops the override cursor pushed by Begin if the browser goes away mid-drag.
    if (IsDragging())
        End();
}

QAbstractItemView* DragFeedback::ViewOf(QObject* viewport) const
{
    // Events of any object that is not an item view's viewport pass through untouched.
    return qobject_cast<QAbstractItemView*>(viewport->parent());
}

bool DragFeedback::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QAbstractItemView* view = ViewOf(watched);
    if (!view)
        return false;

    // Releases of other buttons are consumed too but do not end the drag.
    if (IsDragging()) {
        if (type == QEvent::MouseMove)
            MoveTo(mouse->globalPosition().toPoint());
        else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            End();
        return true;
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        // A press of any other button clears the row, so only left-button drags start. The
        // persistent index turns invalid if a reload removes the row, and then no drag starts.
        pressedRow_ = mouse->button() == Qt::LeftButton
                          ? QPersistentModelIndex(view->indexAt(mouse->position().toPoint()))
                          : QPersistentModelIndex();
        pressPoint_ = mouse->position().toPoint();
        return false;
    case QEvent::MouseMove:
        if ((mouse->buttons() & Qt::LeftButton) && pressedRow_.isValid() && !browser_.gestureActive &&
            (mouse->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            Begin(view, mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    default:
        // A release or double-click clears the row, so a later move without a new press cannot
        // start a drag.
        pressedRow_ = QPersistentModelIndex();
        return false;
    }
}

void DragFeedback::Begin(QAbstractItemView* view, const QPoint& globalPoint)
{
    // The row's own picture (its icon and name, as drawn) is what follows the pointer.
    const QModelIndex row = pressedRow_.sibling(pressedRow_.row(), 0);
    pressedRow_ = QPersistentModelIndex();
    const QPixmap picture = view->viewport()->grab(view->visualRect(row));
    if ((browser_.kind == LocationKind::Folder || browser_.kind == LocationKind::Server) && browser_.fileList) {
        // Files and shares go out to other programs; the rows dragged are the selection
        // when the pressed row is part of it, the pressed row alone otherwise.
        std::vector<int> rows = browser_.SelectedRows();
        if (std::find(rows.begin(), rows.end(), row.row()) == rows.end())
            rows = {row.row()};
        // This returns without creating image_, so IsDragging stays false and later events are not
        // consumed.
        DragFilesOut(view, SelectedPaths(browser_.path, browser_.fileList.get(), rows)->paths, picture);
        return;
    }
    // The image is an unparented tool-tip window that takes neither mouse input nor focus.
    image_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    image_->setAttribute(Qt::WA_ShowWithoutActivating);
    image_->setPixmap(picture);
    image_->setWindowOpacity(0.7);
    image_->adjustSize();
    MoveTo(globalPoint);
    image_->show();
    // The cursor is pushed once here and popped once in End.
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
}

void DragFeedback::MoveTo(const QPoint& globalPoint)
{
    image_->move(globalPoint);
    // Changing the cursor replaces the top of the cursor stack instead of pushing, so it stays one
    // deep however often the pointer moves.
    QApplication::changeOverrideCursor(Qt::ForbiddenCursor);
}

void DragFeedback::End()
{
    image_.reset();
    QApplication::restoreOverrideCursor();
}
