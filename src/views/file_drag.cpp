/*
 * Starts drags of files out of an item view. FileDragSource watches the view's viewport. A
 * left-button press records the point and the row under it. A later move with the left button
 * still held, past the system's drag distance, asks the callback for the paths. It hands them,
 * with a picture of the pressed row, to DragFilesOut, which runs the drag until it ends.
 */
#include "views/file_drag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/shell/file_transfer_mime.h"

void DragFilesOut(QWidget* source, const std::vector<std::u16string>& paths, const QPixmap& image)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(NewMimeDataOfFiles(paths, false));
    drag->setPixmap(image);
    // Both actions are offered, with Copy as the default when the taker does not choose.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

FileDragSource* FileDragSource::Attach(QAbstractItemView* view, PathsToDrag pathsToDrag)
{
    auto* source = new FileDragSource(view, std::move(pathsToDrag));
    view->viewport()->installEventFilter(source);
    return source;
}

FileDragSource::FileDragSource(QAbstractItemView* view, PathsToDrag pathsToDrag)
    : QObject(view),
      view_(view),
      pathsToDrag_(std::move(pathsToDrag))
{
}

bool FileDragSource::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        pressPoint_ = mouse->position().toPoint();
        pressedRow_ = mouse->button() == Qt::LeftButton ? QPersistentModelIndex(view_->indexAt(pressPoint_))
                                                        : QPersistentModelIndex();
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton) || !pressedRow_.isValid() ||
        (mouse->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return false;
    const QModelIndex row = pressedRow_.sibling(pressedRow_.row(), 0);
    // Cleared before the drag, so that one press starts at most one drag.
    pressedRow_ = QPersistentModelIndex();
    const std::vector<std::u16string> paths = pathsToDrag_();
    if (paths.empty())
        return false;
    DragFilesOut(view_, paths, view_->viewport()->grab(view_->visualRect(row)));
    // The move is consumed, so the view does not act on it as well.
    return true;
}
