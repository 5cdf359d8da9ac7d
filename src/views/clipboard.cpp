#include "views/clipboard.h"

#include "fileops/file_op_dlg.h"

namespace {

// Empty at start; from then on the list of the last Cut or Copy in any window.
PathListRef clipboardPaths;
bool clipboardCut = false;

} // namespace

void FillClipboard(PathListRef paths, bool cut)
{
    clipboardCut = cut;
    clipboardPaths = std::move(paths);
}

const PathList* ClipboardPaths()
{
    return clipboardPaths.get();
}

bool ClipboardHoldsList()
{
    return static_cast<bool>(clipboardPaths);
}

bool ClipboardIsCut()
{
    return clipboardCut;
}

void PasteClipboardInto(QWidget* requester, std::u16string destination)
{
    if (clipboardPaths)
        RequestFileOp(requester, clipboardCut ? FileOpKind::Move : FileOpKind::Copy, clipboardPaths.Share().HandOver(),
                      std::move(destination));
}
