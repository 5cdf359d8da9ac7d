#include "fileops/engine/file_op_worker.h"

#include "fileops/engine/item_identity.h"
#include "model/error_text.h"
#include "model/path_list.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/threads.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

enum class Outcome { Retry, Skip, Abort };

// What follows a failed call: once Skip All was chosen the failure is passed over
// silently, otherwise the user decides.
Outcome AfterFailure(FileOpState& state, const std::u16string& path, std::u16string_view action)
{
    if (state.skipAll.load(kRelaxed))
        return Outcome::Skip;
    switch (AskFileOpError(path, state.owner, action)) {
    case ErrorChoice::TryAgain:
        return Outcome::Retry;
    case ErrorChoice::Skip:
        return Outcome::Skip;
    case ErrorChoice::SkipAll:
        state.skipAll.store(true, kRelaxed);
        return Outcome::Skip;
    case ErrorChoice::Abort:
        break;
    }
    return Outcome::Abort;
}

ReplaceChoice AnswerForExisting(FileOpState& state, std::u16string_view message, const std::u16string& dst)
{
    const auto remembered = state.replaceMemory.load(kRelaxed);
    if (remembered >= 0)
        return static_cast<ReplaceChoice>(remembered);
    return AskFileOpReplace(message, dst, state);
}

// A link to a folder is an item of its own: recursion never follows it.
bool IsFolder(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Copying or moving a folder into itself would walk into the copy it is making. The
// request is refused before anything is written, once for the whole tree: below its top
// the walk only enters folders that it has just made or that were listed as plain
// folders. Try Again looks again, since the user may have moved things meanwhile.
Outcome RefuseCopyIntoItself(FileOpState& state, FolderHandle& destination, FolderHandle& source,
                             const FolderEntry& item)
{
    while (IsSameOrInsideFolder(destination, source, item)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        const auto action = state.kind == FileOpKind::Move ? fileop_action::kMoveFolderIntoItself
                                                           : fileop_action::kCopyFolderIntoItself;
        const Outcome outcome = AfterFailure(state, source.PathOf(item.name) + u'\\', action);
        if (outcome != Outcome::Retry)
            return outcome;
    }
    return Outcome::Retry;
}

// Prepares `created`, the destination folder of a copy or move of `item` into `parent`:
// a new folder, or an existing one to merge into. Retry here means "go on".
Outcome PrepareDestinationFolder(FileOpState& state, FolderHandle& source, const FolderEntry& item,
                                 FolderHandle& parent, FolderHandle& created)
{
    // Paths are built for questions only: a deep tree would copy them at every level.
    const auto dst = [&] { return parent.PathOf(item.name) + u'\\'; };
    FolderEntry existing;
    if (parent.Find(item.name, existing) && IsFolder(existing.attributes)) {
        if (IsSameItem(source, item, parent, existing))
            return Outcome::Skip; // the folder onto itself: there is nothing to do
        switch (AnswerForExisting(state, kDestinationFolderExists, dst())) {
        case ReplaceChoice::Replace:
            break;
        case ReplaceChoice::DontReplace:
            return Outcome::Skip;
        default:
            return Outcome::Abort;
        }
        while (!(parent.Find(item.name, existing) && parent.OpenChild(existing, created))) {
            const Outcome outcome = AfterFailure(state, dst(), fileop_action::kCreateFolder);
            if (outcome != Outcome::Retry)
                return outcome;
        }
        return Outcome::Retry;
    }
    // Anything else at the name, a link to a folder included, makes the creation fail.
    while (!parent.CreateChildFolder(item.name, created)) {
        const Outcome outcome = AfterFailure(state, dst(), fileop_action::kCreateFolder);
        if (outcome != Outcome::Retry)
            return outcome;
    }
    return Outcome::Retry;
}

} // namespace

ErrorChoice AskFileOpError(const std::u16string& path, FileOpOwner* owner, std::u16string_view action)
{
    const DWORD code = GetLastError();
    std::u16string problem = u"There was a problem while trying to ";
    problem += action;
    problem += u':';
    const std::u16string systemText = SystemErrorText(code);
    if (!owner)
        return ErrorChoice::Abort;
    const ErrorChoice choice = owner->AskError(problem, path, systemText);
    const auto value = static_cast<std::int32_t>(choice);
    return value >= 0 && value <= 3 ? choice : ErrorChoice::Abort;
}

ReplaceChoice AskFileOpReplace(std::u16string_view message, const std::u16string& path, FileOpState& state)
{
    if (!state.owner)
        return ReplaceChoice::Abort;
    bool forAll = false;
    ReplaceChoice choice = state.owner->AskReplace(std::u16string(message), path, forAll);
    const auto value = static_cast<std::int8_t>(choice);
    if (value < 0 || value > 2)
        choice = ReplaceChoice::Abort;
    if (forAll)
        state.replaceMemory.store(static_cast<std::int8_t>(choice), kRelaxed);
    return choice;
}

DWORD FileOpProgress(LARGE_INTEGER, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD,
                     HANDLE, HANDLE, void* data)
{
    auto* state = static_cast<FileOpState*>(data);
    state->fileBytes.store(static_cast<std::uint64_t>(totalBytesTransferred.QuadPart), kRelaxed);
    return state->IsCancelled() ? PROGRESS_CANCEL : PROGRESS_CONTINUE;
}

bool FileOpFile(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle* destination)
{
    if (state.kind == FileOpKind::Delete) {
        // Read-only files go like the others; one whose delete fails stays read-only.
        while (!source.DeleteChildFile(item)) {
            const Outcome outcome = AfterFailure(state, source.PathOf(item.name), fileop_action::kDeleteFile);
            if (outcome != Outcome::Retry)
                return outcome == Outcome::Skip;
        }
        return true;
    }

    FolderEntry existing;
    if (destination->Find(item.name, existing)) {
        // The item onto itself (pasted into its own folder, or reached through a link):
        // replacing it would at best change nothing and at worst delete it.
        if (IsSameItem(source, item, *destination, existing))
            return true;
        switch (AnswerForExisting(state, kDestinationFileExists, destination->PathOf(item.name))) {
        case ReplaceChoice::Replace:
            break;
        case ReplaceChoice::DontReplace:
            return true;
        default:
            return false;
        }
    }

    const bool moving = state.kind == FileOpKind::Move;
    for (;;) {
        const bool done = moving ? source.MoveChildFile(item, *destination, FileOpProgress, &state,
                                                        MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)
                                 : source.CopyChildFile(item, *destination, FileOpProgress, &state,
                                                        COPY_FILE_ALLOW_DECRYPTED_DESTINATION);
        if (done || state.IsCancelled())
            break;
        state.fileBytes.store(0, kRelaxed);
        const Outcome outcome =
            AfterFailure(state, source.PathOf(item.name), moving ? fileop_action::kMoveFile : fileop_action::kCopyFile);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    state.bytesDone.fetch_add(state.fileBytes.load(kRelaxed), kRelaxed);
    state.fileBytes.store(0, kRelaxed);
    return true;
}

bool FileOpFolder(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle* destination)
{
    const bool copying = state.kind == FileOpKind::Copy;
    FolderHandle created;
    if (state.kind != FileOpKind::Delete) {
        const Outcome prepared = PrepareDestinationFolder(state, source, item, *destination, created);
        if (prepared != Outcome::Retry)
            return prepared == Outcome::Skip;
    }

    const auto src = [&] { return source.PathOf(item.name) + u'\\'; };
    FolderHandle folder;
    while (!source.OpenChild(item, folder)) {
        const Outcome outcome = AfterFailure(state, src(), fileop_action::kAccessFolder);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    // Entries can only leave a folder whose owner may write it. A read-only folder that is
    // moved or deleted is opened up right before the first entry leaves, and becomes
    // read-only again should it stay after all.
    if (!copying)
        folder.AllowOpeningUp();

    FolderHandle* into = state.kind == FileOpKind::Delete ? nullptr : &created;
    FolderEntry entry;
    while (!state.IsCancelled() && folder.Next(entry)) {
        const bool goOn = IsFolder(entry.attributes) ? FileOpFolder(state, folder, entry, into)
                                                     : FileOpFile(state, folder, entry, into);
        if (!goOn)
            return false;
    }

    if (state.IsCancelled() || copying)
        return true;
    while (!source.RemoveChildFolder(item, folder)) {
        const Outcome outcome = AfterFailure(state, src(), fileop_action::kRemoveFolder);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    return true;
}

unsigned FileOpWorker(FileOpWorkerArgs* args)
{
    FileOpState& state = *args->state;
    const PathList& sources = *args->sources;
    const std::u16string destination = std::move(args->destination);
    delete args;

    // Sources side by side share their folder's handle; a destination that cannot be
    // opened fails the first call that needs it.
    FolderHandle folder;
    FolderHandle destinationFolder;
    FolderHandle* into = nullptr;
    if (state.kind != FileOpKind::Delete) {
        destinationFolder.Open(destination);
        into = &destinationFolder;
    }
    const int count = sources.GetSize();
    for (int i = 0; i < count && !state.IsCancelled(); ++i) {
        const std::u16string& source = sources[i];
        // The source's folder is opened and the source read as one of its entries; the
        // loop ends as Retry once that is done, or as the user's Skip or Abort.
        FolderEntry item;
        Outcome lookup = Outcome::Retry;
        while (lookup == Outcome::Retry && !folder.OpenFolderOf(source, item))
            lookup = AfterFailure(state, source, fileop_action::kAccess);
        if (lookup == Outcome::Abort)
            break;
        if (lookup == Outcome::Retry) {
            Outcome refused = Outcome::Retry;
            if (into && IsFolder(item.attributes))
                refused = RefuseCopyIntoItself(state, *into, folder, item);
            bool goOn = refused == Outcome::Skip;
            if (refused == Outcome::Retry)
                goOn = IsFolder(item.attributes) ? FileOpFolder(state, folder, item, into)
                                                 : FileOpFile(state, folder, item, into);
            if (!goOn)
                break;
        }
        state.itemsDone.fetch_add(1, kRelaxed);
    }
    state.finished.store(true, std::memory_order_release);
    return 0;
}

HANDLE StartFileOpWorker(FileOpWorkerArgs* args)
{
    return BeginThread([args] { return FileOpWorker(args); });
}
