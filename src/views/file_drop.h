// Files that other programs drop on a list or the tree: copied into the folder under
// the pointer, or moved, by the file operation engine with its usual questions.
//
// A drag that starts inside the program finds no drop target here: within the program
// dragging only shows what is dragged.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractItemView;
class QDropEvent;

// What dropping `sources` into `destination` does: Shift moves, Ctrl copies; with
// neither, items move within one drive (or share) and are copied to another. Qt::IgnoreAction
// when the program the drag came from allows neither the chosen action nor, without
// a key, the other one.
Qt::DropAction DropActionFor(const std::vector<std::u16string>& sources, std::u16string_view destination,
                             Qt::KeyboardModifiers modifiers, Qt::DropActions possible);

class FileDropTarget : public QObject {
    Q_OBJECT
public:
    // The folder, ending with a backslash, that a drop at `point` of the viewport goes
    // to; empty where nothing may be dropped.
    using DestinationAt = std::function<std::u16string(const QPoint& point)>;

    // Takes drops on the viewport of `view`; owned by the view.
    static FileDropTarget* Attach(QAbstractItemView* view, DestinationAt destinationAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileDropTarget(QAbstractItemView* view, DestinationAt destinationAt);
    // The action a drop here would take, accepting or refusing the event accordingly.
    Qt::DropAction Consider(QDropEvent& event, std::vector<std::u16string>& sources, std::u16string& destination);

    QAbstractItemView* view_;
    DestinationAt destinationAt_;
};
