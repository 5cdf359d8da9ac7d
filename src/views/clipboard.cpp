#include "views/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include "fileops/file_op_dlg.h"
#include "platform/shell/file_transfer_mime.h"

namespace {

// Empty at start; from then on the list of the last Cut or Copy in any window.
PathListRef clipboardPaths;
bool clipboardCut = false;
// What the own list put on the desktop's clipboard. The clipboard owns and deletes it
// when another program takes the clipboard, which empties this pointer.
QPointer<QMimeData> published;

QClipboard* DesktopClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Whether the own list is what the clipboard holds now; when another program's content
// has come since, the own list is let go.
bool OwnListIsNewest()
{
    if (!clipboardPaths)
        return false;
    QClipboard* clipboard = DesktopClipboard();
    if (!clipboard || (published && clipboard->mimeData() == published))
        return true;
    clipboardPaths = {};
    published = nullptr;
    return false;
}

bool OtherProgramsFiles(TransferredFiles& files)
{
    QClipboard* clipboard = DesktopClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data != published && FilesOfMimeData(*data, files);
}

} // namespace

void FillClipboard(PathListRef paths, bool cut)
{
    clipboardCut = cut;
    clipboardPaths = std::move(paths);
    QClipboard* clipboard = DesktopClipboard();
    if (!clipboard)
        return;
    if (clipboardPaths) {
        QMimeData* data = NewMimeDataOfFiles(clipboardPaths->paths, cut);
        published = data;
        clipboard->setMimeData(data);
    } else if (published && clipboard->mimeData() == published) {
        clipboard->clear();
    }
}

const PathList* ClipboardPaths()
{
    return OwnListIsNewest() ? clipboardPaths.get() : nullptr;
}

bool ClipboardHoldsList()
{
    TransferredFiles files;
    return OwnListIsNewest() || OtherProgramsFiles(files);
}

bool ClipboardIsCut()
{
    return clipboardCut;
}

void PasteClipboardInto(QWidget* requester, std::u16string destination)
{
    if (OwnListIsNewest()) {
        RequestFileOp(requester, clipboardCut ? FileOpKind::Move : FileOpKind::Copy, clipboardPaths.Share().HandOver(),
                      std::move(destination));
        return;
    }
    TransferredFiles files;
    if (!OtherProgramsFiles(files))
        return;
    PathListRef sources = PathListRef::New();
    sources->paths = std::move(files.paths);
    RequestFileOp(requester, files.cut ? FileOpKind::Move : FileOpKind::Copy, sources.HandOver(),
                  std::move(destination));
    // Cut files move once; the clipboard then holds nothing to paste again.
    if (files.cut)
        DesktopClipboard()->setMimeData(new QMimeData);
}
