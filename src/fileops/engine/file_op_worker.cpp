#include "fileops/engine/file_op_worker.h"

#include "fileops/engine/item_identity.h"
#include "model/error_text.h"
#include "model/path_list.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/partial_net_copies.h"
#include "platform/kernel/threads.h"

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

using Outcome = FileOpOutcome;

ReplaceChoice AnswerForExisting(FileOpState& state, std::u16string_view message, const std::u16string& dst)
{
    const auto remembered = state.replaceMemory.load(kRelaxed);
    if (remembered >= 0)
        return static_cast<ReplaceChoice>(remembered);
    return AskFileOpReplace(message, dst, state);
}

// Entries inside a tree are listed briefly, named but not looked at, so one may be gone by
// the time the walk reaches it. Like an entry that went before the listing saw it, it is
// passed over without a question. Keeps the last error for the question otherwise.
bool GoneSinceListed(FolderHandle& folder, const FolderEntry& item)
{
    if (!item.brief)
        return false;
    const DWORD error = GetLastError();
    FolderEntry now;
    const bool gone = !folder.Find(item.name, now) && GetLastError() == ERROR_FILE_NOT_FOUND;
    SetLastError(error);
    return gone;
}

// Whether the file `item` may take its name in `destination`: Retry (go on, replacing what
// is there) when nothing is there or the user lets it be replaced, Skip when it stays
// (also for the item onto itself), Abort when the user ends the operation.
Outcome ClaimDestination(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle& destination,
                         std::u16string_view name)
{
    FolderEntry existing;
    if (!destination.Find(name, existing))
        return Outcome::Retry;
    // The item onto itself (pasted into its own folder, or reached through a link):
    // replacing it would at best change nothing and at worst delete it. A brief entry has
    // no volume to compare, so the source is looked at in full first.
    FolderEntry sourceItem = item;
    if (item.brief && !source.Find(item.name, sourceItem) && GetLastError() == ERROR_FILE_NOT_FOUND)
        return Outcome::Skip; // gone since it was listed
    if (IsSameItem(source, sourceItem, destination, existing))
        return Outcome::Skip;
    switch (AnswerForExisting(state, kDestinationFileExists, destination.PathOf(name))) {
    case ReplaceChoice::Replace:
        return Outcome::Retry;
    case ReplaceChoice::DontReplace:
        return Outcome::Skip;
    default:
        return Outcome::Abort;
    }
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
        const auto action = state.kind == FileOpKind::Copy ? fileop_action::kCopyFolderIntoItself
                                                           : fileop_action::kMoveFolderIntoItself;
        const Outcome outcome = AfterFileOpFailure(state, source.PathOf(item.name) + u'\\', action);
        if (outcome != Outcome::Retry)
            return outcome;
    }
    return Outcome::Retry;
}

// Prepares `created`, the destination folder of a copy or move of `item` into `parent`:
// a new folder, or an existing one to merge into. Retry here means "go on".
Outcome PrepareDestinationFolder(FileOpState& state, FolderHandle& source, const FolderEntry& item,
                                 FolderHandle& parent, std::u16string_view name, FolderHandle& created)
{
    // Paths are built for questions only: a deep tree would copy them at every level.
    const auto dst = [&] { return parent.PathOf(name) + u'\\'; };
    FolderEntry existing;
    if (parent.Find(name, existing) && IsFolder(existing.attributes)) {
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
        while (!(parent.Find(name, existing) && parent.OpenChild(existing, created))) {
            const Outcome outcome = AfterFileOpFailure(state, dst(), fileop_action::kCreateFolder);
            if (outcome != Outcome::Retry)
                return outcome;
        }
        return Outcome::Retry;
    }
    // Anything else at the name, a link to a folder included, makes the creation fail.
    while (!parent.CreateChildFolder(name, created)) {
        const Outcome outcome = AfterFileOpFailure(state, dst(), fileop_action::kCreateFolder);
        if (outcome != Outcome::Retry)
            return outcome;
    }
    return Outcome::Retry;
}

} // namespace

FileOpOutcome AfterFileOpFailure(FileOpState& state, const std::u16string& path, std::u16string_view action)
{
    if (state.skipAll.load(kRelaxed))
        return FileOpOutcome::Skip;
    const ErrorChoice choice = AskFileOpError(path, state.owner, action);
    // While the question was open the user may have brought a server back: a partial copy
    // that the failure left on it can go now.
    RemovePartialNetCopies();
    switch (choice) {
    case ErrorChoice::TryAgain:
        return FileOpOutcome::Retry;
    case ErrorChoice::Skip:
        return FileOpOutcome::Skip;
    case ErrorChoice::SkipAll:
        state.skipAll.store(true, kRelaxed);
        return FileOpOutcome::Skip;
    case ErrorChoice::Abort:
        break;
    }
    return FileOpOutcome::Abort;
}

ErrorChoice AskFileOpError(const std::u16string& path, FileOpOwner* owner, std::u16string_view action)
{
    const DWORD code = GetLastError();
    const std::u16string problem = ProblemText(action);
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
    ReplaceChoice choice = state.owner->AskReplace(Translated(kWindowTextContext, message), path, forAll);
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

bool FileOpFile(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle* destination,
                std::u16string_view destinationName)
{
    if (DeletesItems(state.kind)) {
        // Read-only files go like the others; one whose delete fails stays read-only.
        while (!source.DeleteChildFile(item)) {
            if (GoneSinceListed(source, item))
                return true;
            const Outcome outcome = AfterFileOpFailure(state, source.PathOf(item.name), fileop_action::kDeleteFile);
            if (outcome != Outcome::Retry)
                return outcome == Outcome::Skip;
        }
        return true;
    }

    // In a folder this walk has just made, only someone else can have put an item at the
    // name meanwhile: the transfer itself finds it, since it never replaces, and only then
    // is it asked about. That saves a look per file where the answer is nearly always "none".
    const std::u16string_view name = destinationName.empty() ? std::u16string_view(item.name) : destinationName;
    bool replace = !destination->IsNew();
    if (replace) {
        const Outcome claimed = ClaimDestination(state, source, item, *destination, name);
        if (claimed != Outcome::Retry)
            return claimed == Outcome::Skip;
    }

    const bool moving = state.kind != FileOpKind::Copy;
    for (;;) {
        const bool done =
            moving ? source.MoveChildFile(item, *destination, FileOpProgress, &state,
                                          MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0), name)
                   : source.CopyChildFile(item, *destination, FileOpProgress, &state,
                                          COPY_FILE_ALLOW_DECRYPTED_DESTINATION |
                                              (replace ? 0 : COPY_FILE_FAIL_IF_EXISTS));
        if (done || state.IsCancelled())
            break;
        state.fileBytes.store(0, kRelaxed);
        if (!replace && (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)) {
            const Outcome claimed = ClaimDestination(state, source, item, *destination, name);
            if (claimed != Outcome::Retry)
                return claimed == Outcome::Skip;
            replace = true;
            continue;
        }
        if (GoneSinceListed(source, item))
            return true;
        const Outcome outcome = AfterFileOpFailure(state, source.PathOf(item.name),
                                                   moving ? fileop_action::kMoveFile : fileop_action::kCopyFile);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    state.bytesDone.fetch_add(state.fileBytes.load(kRelaxed), kRelaxed);
    state.fileBytes.store(0, kRelaxed);
    return true;
}

bool FileOpFolder(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle* destination,
                  std::u16string_view destinationName)
{
    const bool copying = state.kind == FileOpKind::Copy;
    FolderHandle created;
    if (!DeletesItems(state.kind)) {
        const std::u16string_view name = destinationName.empty() ? std::u16string_view(item.name) : destinationName;
        const Outcome prepared = PrepareDestinationFolder(state, source, item, *destination, name, created);
        if (prepared != Outcome::Retry)
            return prepared == Outcome::Skip;
    }

    const auto src = [&] { return source.PathOf(item.name) + u'\\'; };
    FolderHandle folder;
    while (!source.OpenChild(item, folder)) {
        const Outcome outcome = AfterFileOpFailure(state, src(), fileop_action::kAccessFolder);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    // Entries can only leave a folder whose owner may write it. A read-only folder that is
    // moved or deleted is opened up right before the first entry leaves, and becomes
    // read-only again should it stay after all.
    if (!copying)
        folder.AllowOpeningUp();
    // Every entry is acted on, and the act itself finds out what it is: files need no
    // look of their own before (folders still get one, to be entered safely).
    folder.ListBriefly();

    FolderHandle* into = DeletesItems(state.kind) ? nullptr : &created;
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
        const Outcome outcome = AfterFileOpFailure(state, src(), fileop_action::kRemoveFolder);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    return true;
}

bool FileOpTopItem(FileOpState& state, FolderHandle& folder, const FolderEntry& item, FolderHandle* into,
                   std::u16string_view name)
{
    if (!into || !IsFolder(item.attributes))
        return IsFolder(item.attributes) ? FileOpFolder(state, folder, item, into)
                                         : FileOpFile(state, folder, item, into, name);
    const Outcome refused = RefuseCopyIntoItself(state, *into, folder, item);
    if (refused != Outcome::Retry)
        return refused == Outcome::Skip;
    // Into and out of the Trash a folder goes whole, in one rename, as long as it stays on
    // its file system and its place is free: it comes back exactly as it went. Otherwise
    // it is moved item by item like any other.
    if (IsTrashKind(state.kind) && folder.MoveChildFile(item, *into, FileOpProgress, &state, 0, name))
        return true;
    return FileOpFolder(state, folder, item, into, name);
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
    const bool toOwnPlaces = IsTrashKind(state.kind); // each item finds its own destination
    if (!DeletesItems(state.kind) && !toOwnPlaces) {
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
            lookup = AfterFileOpFailure(state, source, fileop_action::kAccess);
        if (lookup == Outcome::Abort)
            break;
        if (lookup == Outcome::Retry) {
            const bool goOn =
                toOwnPlaces ? FileOpTrashItem(state, folder, item, source) : FileOpTopItem(state, folder, item, into);
            if (!goOn)
                break;
        }
        state.itemsDone.fetch_add(1, kRelaxed);
    }
    RemovePartialNetCopies();
    state.finished.store(true, std::memory_order_release);
    return 0;
}

HANDLE StartFileOpWorker(FileOpWorkerArgs* args)
{
    return BeginThread([args] { return FileOpWorker(args); });
}
