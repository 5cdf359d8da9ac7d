// The Trash's kinds of request: each item goes through the same walk, questions and
// promises as any move or delete; around it, its record in the Trash is written before
// it goes in and removed once nothing of it is left there.
#include "fileops/engine/file_op_worker.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/trash.h"

namespace {

using Outcome = FileOpOutcome;

// Whether anything of `item` is still in `folder`: a move or delete that stopped half-way
// leaves part of a folder behind.
bool StillThere(FolderHandle& folder, std::u16string_view name)
{
    FolderEntry left;
    return folder.Find(name, left) || GetLastError() != ERROR_FILE_NOT_FOUND;
}

bool MoveToTrash(FileOpState& state, FolderHandle& folder, const FolderEntry& item, const std::u16string& path)
{
    TrashSlot slot;
    while (!ReserveTrashSlot(path, slot)) {
        const Outcome outcome = AfterFileOpFailure(state, path, fileop_action::kMoveToTrash);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    FolderHandle trash;
    trash.Open(slot.filesFolder);
    const bool goOn = FileOpTopItem(state, folder, item, &trash, slot.name);
    // Whatever reached the Trash keeps its record, so that it can be put back.
    if (!StillThere(trash, slot.name))
        ReleaseTrashSlot(slot);
    return goOn;
}

// Makes the folder `path` (ending with a backslash) and every missing folder above it.
bool MakeFolders(const std::u16string& path)
{
    for (std::size_t end = path.find(u'\\', 3); end != std::u16string::npos; end = path.find(u'\\', end + 1)) {
        const std::u16string folder = path.substr(0, end);
        if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

bool Restore(FileOpState& state, FolderHandle& folder, const FolderEntry& item, const std::u16string& path)
{
    TrashEntry entry;
    for (;;) {
        const bool known = ReadTrashEntry(path, entry);
        if (known && entry.original.empty())
            SetLastError(ERROR_PATH_NOT_FOUND);
        if (known && !entry.original.empty())
            break;
        const Outcome outcome = AfterFileOpFailure(state, path, fileop_action::kRestore);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    const std::size_t cut = entry.original.find_last_of(u'\\') + 1;
    const std::u16string parent = entry.original.substr(0, cut);
    // The folder it came from may have gone meanwhile: it is made again, since the user
    // asked for the item back in that place, not somewhere else.
    while (!MakeFolders(parent)) {
        const Outcome outcome = AfterFileOpFailure(state, parent, fileop_action::kCreateFolder);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    FolderHandle destination;
    destination.Open(parent);
    const bool goOn = FileOpTopItem(state, folder, item, &destination, std::u16string_view(entry.original).substr(cut));
    if (!StillThere(folder, item.name))
        ForgetTrashEntry(path);
    return goOn;
}

bool DeleteFromTrash(FileOpState& state, FolderHandle& folder, const FolderEntry& item, const std::u16string& path)
{
    const bool goOn = FileOpTopItem(state, folder, item, nullptr);
    if (!StillThere(folder, item.name))
        ForgetTrashEntry(path);
    return goOn;
}

} // namespace

bool FileOpTrashItem(FileOpState& state, FolderHandle& folder, const FolderEntry& item, const std::u16string& path)
{
    switch (state.kind) {
    case FileOpKind::Trash:
        return MoveToTrash(state, folder, item, path);
    case FileOpKind::Restore:
        return Restore(state, folder, item, path);
    default:
        return DeleteFromTrash(state, folder, item, path);
    }
}
