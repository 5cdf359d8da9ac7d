/*
 * Turns files that other programs drop on an item view into copy or move operations.
 * FileDropTarget watches the view's viewport. Entering accepts any outside drag that carries
 * files. Each move, and the drop itself, asks the DestinationAt callback for the folder under the
 * pointer and DropActionFor for the action. An accepted drop hands the paths to RequestFileOp,
 * with the view as requester.
 */
#include "views/file_drop.h"

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "fileops/file_op_dlg.h"
#include "model/path_list_ref.h"
#include "platform/base/name_compare.h"
#include "platform/shell/file_transfer_mime.h"

namespace {

// C: for a drive path, \\server\share for a path on a share.
std::u16string_view VolumeOf(std::u16string_view path)
{
    // A drive path keeps its first two characters: C:\dir\a gives C:. A path shorter than that is
    // kept whole.
    if (!path.starts_with(u"\\\\"))
        return path.substr(0, std::min<std::size_t>(2, path.size()));
    const std::size_t share = path.find(u'\\', 2);
    if (share == std::u16string_view::npos)
        return path;
    // For \\server\share\dir the search past the share's first backslash stops at the next one,
    // giving \\server\share. With no backslash after the share name, the min with the size keeps
    // the whole path.
    return path.substr(0, std::min(path.find(u'\\', share + 1), path.size()));
}

bool OnOneVolume(const std::vector<std::u16string>& sources, std::u16string_view destination)
{
    // An empty source list counts as being on one volume.
    const std::u16string_view volume = VolumeOf(destination);
    for (const std::u16string& source : sources)
        if (!EqualsFolded(VolumeOf(source), volume))
            return false;
    return true;
}

} // namespace

Qt::DropAction DropActionFor(const std::vector<std::u16string>& sources, std::u16string_view destination,
                             Qt::KeyboardModifiers modifiers, Qt::DropActions possible)
{
    Qt::DropAction chosen;
    if (modifiers & Qt::ShiftModifier)
        chosen = Qt::MoveAction;
    else if (modifiers & Qt::ControlModifier)
        chosen = Qt::CopyAction;
    else {
        const Qt::DropAction preferred = OnOneVolume(sources, destination) ? Qt::MoveAction : Qt::CopyAction;
        const Qt::DropAction other = preferred == Qt::MoveAction ? Qt::CopyAction : Qt::MoveAction;
        return possible & preferred ? preferred : possible & other ? other : Qt::IgnoreAction;
    }
    // With a key there is no fallback: Shift with a source that offers only Copy gives
    // IgnoreAction.
    return possible & chosen ? chosen : Qt::IgnoreAction;
}

FileDropTarget* FileDropTarget::Attach(QAbstractItemView* view, DestinationAt destinationAt)
{
    auto* target = new FileDropTarget(view, std::move(destinationAt));
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(target);
    return target;
}

FileDropTarget::FileDropTarget(QAbstractItemView* view, DestinationAt destinationAt)
    : QObject(view),
      view_(view),
      destinationAt_(std::move(destinationAt))
{
}

Qt::DropAction FileDropTarget::Consider(QDropEvent& event, std::vector<std::u16string>& sources,
                                        std::u16string& destination)
{
    TransferredFiles files;
    Qt::DropAction action = Qt::IgnoreAction;
    // Qt gives a source widget only for drags started in this application, so those drags are
    // refused here.
    if (!event.source() && event.mimeData() && FilesOfMimeData(*event.mimeData(), files)) {
        destination = destinationAt_(event.position().toPoint());
        if (!destination.empty())
            action = DropActionFor(files.paths, destination, event.modifiers(), event.possibleActions());
    }
    // The paths are handed back even when the drop is refused; the callers then leave them unused.
    sources = std::move(files.paths);
    if (action == Qt::IgnoreAction) {
        event.ignore();
    } else {
        event.setDropAction(action);
        event.accept();
    }
    return action;
}

bool FileDropTarget::eventFilter(QObject* /*watched*/, QEvent* event)
{
    std::vector<std::u16string> sources;
    std::u16string destination;
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Files are welcome on the view as a whole; where they may land is asked at
        // every move.
        auto* drag = static_cast<QDropEvent*>(event);
        TransferredFiles files;
        if (!drag->source() && drag->mimeData() && FilesOfMimeData(*drag->mimeData(), files))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragMove:
        Consider(*static_cast<QDropEvent*>(event), sources, destination);
        return true;
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        const Qt::DropAction action = Consider(*static_cast<QDropEvent*>(event), sources, destination);
        if (action == Qt::IgnoreAction)
            return true;
        PathListRef list = PathListRef::New();
        list->paths = std::move(sources);
        RequestFileOp(view_, action == Qt::MoveAction ? FileOpKind::Move : FileOpKind::Copy, list.HandOver(),
                      std::move(destination));
        return true;
    }
    default:
        // Other events go on to the viewport unchanged.
        return false;
    }
}
