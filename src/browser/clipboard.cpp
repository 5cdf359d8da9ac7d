/*
 * Keeps the clipboard in appState as a reference-counted path list plus a cut flag. Filling it
 * releases the previous list, ClipboardReference hands out an extra reference, and a paste passes
 * that reference to a Move or Copy request.
 */
#include "browser/clipboard.h"

#include "app/app_state.h"
#include "fileops/file_op_dlg.h"
#include "model/path_list.h"

void FillClipboard(PathList* paths, bool cut)
{
    appState.clipboardCut = cut;
    if (appState.clipboardPaths)
        appState.clipboardPaths->Release();
    appState.clipboardPaths = paths;
}

PathList* ClipboardReference()
{
    if (!appState.clipboardPaths)
        return nullptr;
    appState.clipboardPaths->AddRef();
    return appState.clipboardPaths;
}

bool ClipboardHoldsList()
{
    return appState.clipboardPaths != nullptr;
}

bool ClipboardIsCut()
{
    return appState.clipboardCut;
}

void PasteClipboardInto(QWidget* requester, std::u16string destination)
{
    // The reference taken here is passed to RequestFileOp.
    if (PathList* sources = ClipboardReference())
        RequestFileOp(requester, ClipboardIsCut() ? FileOpKind::Move : FileOpKind::Copy, sources, std::move(destination));
}
