// Items dragged out of a list, for other programs to take: the drag carries the items as
// the desktop's file formats, and the program that takes them copies or moves them.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>

#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QPixmap;
class QWidget;

// Drags `paths` out of `source` with `image` under the pointer; returns when the drop
// is done or refused. Copy or move, as the taker chooses: a program that moves files it
// was given by URI moves them itself.
void DragFilesOut(QWidget* source, const std::vector<std::u16string>& paths, const QPixmap& image);

// Starts such a drag when a row of a view is dragged with the left button.
class FileDragSource : public QObject {
    Q_OBJECT
public:
    // The paths of the items a drag takes, read when it starts; none: no drag.
    using PathsToDrag = std::function<std::vector<std::u16string>()>;

    // Watches the viewport of `view`; owned by the view.
    static FileDragSource* Attach(QAbstractItemView* view, PathsToDrag pathsToDrag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileDragSource(QAbstractItemView* view, PathsToDrag pathsToDrag);

    QAbstractItemView* view_;
    PathsToDrag pathsToDrag_;
    QPersistentModelIndex pressedRow_;
    QPoint pressPoint_;
};
