// The record through which a progress dialog and its file operation worker talk, and
// the answers the worker's questions can get.
//
// Every field has a single writer. The dialog fills in `kind` and `owner` before the
// worker starts and afterwards writes only `cancelled`; the worker writes the rest and
// sets `finished` as its very last act, after which it never touches the record again.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

class PathList;

enum class FileOpKind : std::int32_t {
    Copy = 0,
    Move = 1,
    Delete = 2,
    // Moves to the desktop's Trash, each item under the name its Trash gives it.
    Trash = 3,
    // Moves items of a Trash back where they came from.
    Restore = 4,
    // Deletes items of a Trash together with their records there.
    EmptyTrash = 5,
};

// The kinds of the Trash, whose items each have a place of their own.
inline bool IsTrashKind(FileOpKind kind)
{
    return kind == FileOpKind::Trash || kind == FileOpKind::Restore || kind == FileOpKind::EmptyTrash;
}

// The kinds that delete their sources rather than put them somewhere.
inline bool DeletesItems(FileOpKind kind)
{
    return kind == FileOpKind::Delete || kind == FileOpKind::EmptyTrash;
}

enum class ErrorChoice : std::int32_t {
    TryAgain = 0,
    Skip = 1,
    SkipAll = 2,
    Abort = 3,
};

// `Ask` is only ever stored in FileOpState::replaceMemory: nothing is remembered yet.
enum class ReplaceChoice : std::int8_t {
    Ask = -1,
    Replace = 0,
    DontReplace = 1,
    Abort = 2,
};

// The window that answers the worker's questions. Both calls come from the worker thread
// and block it until the user has answered.
class FileOpOwner {
public:
    virtual ~FileOpOwner() = default;
    // The three lines of the error question: "There was a problem while trying to ...:",
    // the path and the system's text for the error.
    virtual ErrorChoice AskError(const std::u16string& problem, const std::u16string& path,
                                 const std::u16string& systemText) = 0;
    // "The destination file (or folder) already exists:" and the destination's path.
    // `forAll` reports the "Do this for all remaining items" box.
    virtual ReplaceChoice AskReplace(const std::u16string& message, const std::u16string& path, bool& forAll) = 0;
};

struct FileOpState {
    FileOpKind kind = FileOpKind::Copy;
    // Worker only; atomics so that the dialog may show them.
    std::atomic<std::int8_t> replaceMemory{static_cast<std::int8_t>(ReplaceChoice::Ask)};
    std::atomic<bool> skipAll{false};
    // For display only: relaxed stores and loads, a stale reading is harmless.
    std::atomic<std::uint64_t> bytesDone{0};
    std::atomic<std::uint64_t> fileBytes{0};
    std::atomic<std::int32_t> itemsDone{0};
    // Answers the questions; with none, every question is answered Abort, so that
    // nothing is overwritten or passed over without someone having agreed.
    FileOpOwner* owner = nullptr;
    // Stored with release and loaded with acquire: the dialog may free the record and
    // the sources once it has seen it.
    std::atomic<bool> finished{false};
    // Release/acquire as well, so that a cancel is seen at the worker's next check.
    std::atomic<bool> cancelled{false};

    bool IsCancelled() const { return cancelled.load(std::memory_order_acquire); }
    void Cancel() { cancelled.store(true, std::memory_order_release); }
    bool IsFinished() const { return finished.load(std::memory_order_acquire); }
};

// The start record handed to the worker thread, which deletes it when it ends. The
// sources stay owned by the dialog, which holds its reference until `finished`.
struct FileOpWorkerArgs {
    FileOpState* state = nullptr;
    const PathList* sources = nullptr;
    std::u16string destination;
};
