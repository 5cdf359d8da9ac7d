// The copy, move and delete engine that runs on a file operation's worker thread.
//
// The worker walks the sources in order. A top-level source that is a folder is handled
// by FileOpFolder, which recreates (copy, move) or empties (move, delete) the tree item
// by item; anything else by FileOpFile. Every failed call is asked about through the
// state's owner (try again, skip, skip all, abort) and every existing destination gets
// the replace question, unless an answer was remembered. Symbolic links are items of
// their own: copied, moved or deleted as links, never entered.
//
// The walk holds the folders it works in open and acts on their entries relative to them
// (FolderHandle), so an entry exchanged for a link while the operation runs can make that
// entry fail, never send the operation into another folder. Paths serve the questions.
//
// Beyond the plain walk, some requests are never carried out because they would lose or
// damage files: a folder copied or moved into itself or one of its own subfolders (by
// device and inode, whatever links or mounts lead there) is refused with the error
// question before anything is written (ERROR_INVALID_PARAMETER, as the host's rename
// reports it); an item whose destination is the item itself (pasting into its own folder,
// or reaching it again through a link) is left alone; and a file moved to another device
// that changed while it was copied stays where it was, asked about as a file in use.
#pragma once

#include <string>
#include <string_view>

#include "fileops/engine/file_op_state.h"
#include "platform/base/translatable_text.h"
#include "platform/base/win_types.h"
#include "platform/kernel/folder_handle.h"

// The worker's whole run: processes the sources, deletes `args`, sets `finished` and
// returns 0. FileOpWorker is the body of the thread that StartFileOpWorker starts.
unsigned FileOpWorker(FileOpWorkerArgs* args);
// A new worker thread for `args`; the handle (for pause and resume) stays valid until
// CloseHandle, even after the worker has ended.
HANDLE StartFileOpWorker(FileOpWorkerArgs* args);

// One folder tree: the folder `item` of the open folder `source`, recreated (copy, move)
// in the open folder `destination` under `destinationName` (the item's own name when
// empty); `destination` is nullptr for the kinds that delete. False only when the user
// chose Abort.
bool FileOpFolder(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle* destination,
                  std::u16string_view destinationName = {});
// One file (or link, or other non-folder item) `item` of the open folder `source`, with
// `destination` and `destinationName` as for FileOpFolder. False only when the user chose
// Abort.
bool FileOpFile(FileOpState& state, FolderHandle& source, const FolderEntry& item, FolderHandle* destination,
                std::u16string_view destinationName = {});
// One source as the request names it: a folder is first checked not to go into itself.
bool FileOpTopItem(FileOpState& state, FolderHandle& folder, const FolderEntry& item, FolderHandle* into,
                   std::u16string_view name = {});
// One source of a Trash, Restore or EmptyTrash request (trash_ops.cpp), `path` its path.
bool FileOpTrashItem(FileOpState& state, FolderHandle& folder, const FolderEntry& item, const std::u16string& path);

// What follows a failed call.
enum class FileOpOutcome { Retry, Skip, Abort };
// Once Skip All was chosen the failure is passed over silently, otherwise the user
// decides through the error question about `path`.
FileOpOutcome AfterFileOpFailure(FileOpState& state, const std::u16string& path, std::u16string_view action);

// The error question about `path`; reads the thread's last error before anything else.
ErrorChoice AskFileOpError(const std::u16string& path, FileOpOwner* owner, std::u16string_view action);
// The replace question; a ticked "for all" box stores the answer in replaceMemory.
ReplaceChoice AskFileOpReplace(std::u16string_view message, const std::u16string& path, FileOpState& state);

// The progress routine of the copy and move calls; `data` is the FileOpState.
DWORD FileOpProgress(LARGE_INTEGER totalFileSize, LARGE_INTEGER totalBytesTransferred, LARGE_INTEGER streamSize,
                     LARGE_INTEGER streamBytesTransferred, DWORD streamNumber, DWORD callbackReason, HANDLE sourceFile,
                     HANDLE destinationFile, void* data);

// The action texts of the error question.
namespace fileop_action {
inline constexpr std::u16string_view kAccess = TW_TEXT("Texts", "access");
inline constexpr std::u16string_view kAccessFolder = TW_TEXT("Texts", "access this folder");
inline constexpr std::u16string_view kCreateFolder = TW_TEXT("Texts", "create this folder");
inline constexpr std::u16string_view kCopyFile = TW_TEXT("Texts", "copy this file");
inline constexpr std::u16string_view kMoveFile = TW_TEXT("Texts", "move this file");
inline constexpr std::u16string_view kDeleteFile = TW_TEXT("Texts", "delete this file");
inline constexpr std::u16string_view kRemoveFolder = TW_TEXT("Texts", "remove this folder");
inline constexpr std::u16string_view kCopyFolderIntoItself = TW_TEXT("Texts", "copy this folder into itself");
inline constexpr std::u16string_view kMoveFolderIntoItself = TW_TEXT("Texts", "move this folder into itself");
inline constexpr std::u16string_view kMoveToTrash = TW_TEXT("Texts", "move this item to the Trash");
inline constexpr std::u16string_view kRestore = TW_TEXT("Texts", "restore this item");
} // namespace fileop_action

inline constexpr std::u16string_view kDestinationFileExists = TW_TEXT("Texts", "The destination file already exists:");
inline constexpr std::u16string_view kDestinationFolderExists =
    TW_TEXT("Texts", "The destination folder already exists:");
