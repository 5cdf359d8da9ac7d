#include "fileops/file_op_worker.h"

#include "fileops/item_identity.h"
#include "model/error_text.h"
#include "model/item_entry.h"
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

bool Exists(const std::u16string& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A link to a folder is an item of its own: recursion never follows it.
bool IsFolder(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsDotEntry(const WCHAR* name)
{
    return name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0));
}

std::u16string NameOf(const std::u16string& path)
{
    const auto slash = path.rfind(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Copying or moving a folder into itself would walk into the copy it is making. The
// request is refused before anything is written; Try Again looks again, since the
// user may have moved things meanwhile.
Outcome RefuseCopyIntoItself(FileOpState& state, const std::u16string& src, const std::u16string& dst)
{
    while (IsSameOrInsideFolder(dst, src)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        const auto action = state.kind == FileOpKind::Move ? fileop_action::kMoveFolderIntoItself
                                                           : fileop_action::kCopyFolderIntoItself;
        const Outcome outcome = AfterFailure(state, src, action);
        if (outcome != Outcome::Retry)
            return outcome;
    }
    return Outcome::Retry;
}

// Prepares the destination folder of a copy or move. Retry here means "go on".
Outcome PrepareDestinationFolder(FileOpState& state, const std::u16string& src, const std::u16string& dst)
{
    if (Exists(dst) && IsSameItem(src, dst))
        return Outcome::Skip; // the folder onto itself: there is nothing to do
    if (const Outcome refused = RefuseCopyIntoItself(state, src, dst); refused != Outcome::Retry)
        return refused;
    if (Exists(dst)) {
        switch (AnswerForExisting(state, kDestinationFolderExists, dst)) {
        case ReplaceChoice::Replace:
            return Outcome::Retry;
        case ReplaceChoice::DontReplace:
            return Outcome::Skip;
        default:
            return Outcome::Abort;
        }
    }
    while (!CreateDirectoryW(dst.c_str(), nullptr)) {
        const Outcome outcome = AfterFailure(state, dst, fileop_action::kCreateFolder);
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

bool FileOpFile(const std::u16string& dst, const std::u16string& src, FileOpState& state, DWORD sourceAttributes)
{
    if (state.kind == FileOpKind::Delete) {
        // Read-only is the only attribute that can stand in the way here. When the
        // listing already showed the file writable the first attempt skips clearing it
        // (the result is the same, one call fewer per file); a retry clears it always.
        // A link's own permissions do not matter, and changing them would change its target.
        const bool isLink = sourceAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        bool knownWritable = sourceAttributes != 0 && !(sourceAttributes & FILE_ATTRIBUTE_READONLY);
        while (!((isLink || knownWritable || SetFileAttributesW(src.c_str(), 0)) && DeleteFileW(src.c_str()))) {
            knownWritable = false;
            const Outcome outcome = AfterFailure(state, src, fileop_action::kDeleteFile);
            if (outcome != Outcome::Retry)
                return outcome == Outcome::Skip;
        }
        return true;
    }

    if (Exists(dst)) {
        // The item onto itself (pasted into its own folder, or reached through a link):
        // replacing it would at best change nothing and at worst delete it.
        if (IsSameItem(src, dst))
            return true;
        switch (AnswerForExisting(state, kDestinationFileExists, dst)) {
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
        const BOOL done = moving ? MoveFileWithProgressW(src.c_str(), dst.c_str(), FileOpProgress, &state,
                                                         MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING)
                                 : CopyFileExW(src.c_str(), dst.c_str(), FileOpProgress, &state, nullptr,
                                               COPY_FILE_ALLOW_DECRYPTED_DESTINATION);
        if (done || state.IsCancelled())
            break;
        state.fileBytes.store(0, kRelaxed);
        const Outcome outcome =
            AfterFailure(state, src, moving ? fileop_action::kMoveFile : fileop_action::kCopyFile);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    state.bytesDone.fetch_add(state.fileBytes.load(kRelaxed), kRelaxed);
    state.fileBytes.store(0, kRelaxed);
    return true;
}

bool FileOpFolder(FileOpState& state, const std::u16string& src, const std::u16string& dst)
{
    const bool copying = state.kind == FileOpKind::Copy;
    if (state.kind != FileOpKind::Delete) {
        const Outcome prepared = PrepareDestinationFolder(state, src, dst);
        if (prepared != Outcome::Retry)
            return prepared == Outcome::Skip;
    }

    // Entries can only leave a folder whose owner may write it; a read-only folder that
    // is moved or deleted is opened up first, as its attributes are cleared anyway
    // before it is removed.
    if (!copying) {
        const DWORD attributes = GetFileAttributesW(src.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesW(src.c_str(), 0);
    }

    WIN32_FIND_DATAW entry;
    const std::u16string pattern = src + u"*.*";
    HANDLE find;
    while ((find = FindFirstFileW(pattern.c_str(), &entry)) == INVALID_HANDLE_VALUE) {
        // A drive root has no "." entry, so an empty one finds nothing at all; a folder
        // that has gone meanwhile is still asked about.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            const DWORD attributes = GetFileAttributesW(src.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                break;
        }
        SetLastError(error);
        const Outcome outcome = AfterFailure(state, src, fileop_action::kAccessFolder);
        if (outcome != Outcome::Retry)
            return outcome == Outcome::Skip;
    }
    if (find != INVALID_HANDLE_VALUE) {
        bool goOn = true;
        do {
            if (IsDotEntry(entry.cFileName))
                continue;
            const std::u16string name(entry.cFileName);
            goOn = IsFolder(entry.dwFileAttributes)
                ? FileOpFolder(state, src + name + u'\\', dst + name + u'\\')
                : FileOpFile(dst + name, src + name, state, entry.dwFileAttributes);
        } while (goOn && !state.IsCancelled() && FindNextFileW(find, &entry) == TRUE);
        FindClose(find);
        if (!goOn)
            return false;
    }

    if (state.IsCancelled() || copying)
        return true;
    while (!(SetFileAttributesW(src.c_str(), 0) && RemoveDirectoryW(src.c_str()))) {
        const Outcome outcome = AfterFailure(state, src, fileop_action::kRemoveFolder);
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

    const int count = sources.GetSize();
    for (int i = 0; i < count && !state.IsCancelled(); ++i) {
        const std::u16string& source = sources[i];
        // Ends as Retry once the entry has been read, or as the user's Skip or Abort.
        WIN32_FIND_DATAW entry;
        Outcome lookup = Outcome::Retry;
        while (lookup == Outcome::Retry && !GetItemEntry(source.c_str(), entry))
            lookup = AfterFailure(state, source, fileop_action::kAccess);
        if (lookup == Outcome::Abort)
            break;
        if (lookup == Outcome::Retry) {
            const std::u16string name = NameOf(source);
            const bool goOn = IsFolder(entry.dwFileAttributes)
                ? FileOpFolder(state, source + u'\\', destination + name + u'\\')
                : FileOpFile(destination + name, source, state, entry.dwFileAttributes);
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
