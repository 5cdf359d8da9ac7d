// The texts windows show besides the command strings of the string tables: place names,
// status lines, captions and questions. Window code takes them from here, so a wording
// is changed in one place and the same text never drifts between two windows, and shows
// them through WindowText (platform/ui/translated_text.h), in the user's language.
// A %1, %2 or %3 stands for a number or name filled in where the text is shown.
#pragma once

#include <string_view>

#include "platform/base/translatable_text.h"

// The two places above every drive and server, in the address bar, the tree and titles.
inline constexpr std::u16string_view kComputerText = TW_TEXT("Texts", "Computer");
inline constexpr std::u16string_view kNetworkText = TW_TEXT("Texts", "Network");
// The desktop's Trash, an entry of Computer and a place of its own.
inline constexpr std::u16string_view kTrashText = TW_TEXT("Texts", "Trash");

// A place whose listing is on its way: the window title, the list and a tree node.
inline constexpr std::u16string_view kLoadingText = TW_TEXT("Texts", "Loading...");

// The cue banner of the search box.
inline constexpr std::u16string_view kSearchBoxCue = TW_TEXT("Texts", " Search");

// The noun that CountedText turns into "1 item" or "2 items".
inline constexpr std::u16string_view kItemNoun = TW_TEXT("Texts", "item");

// The delete question; %1 is the number of items.
inline constexpr std::u16string_view kConfirmDeleteCaption = TW_TEXT("Texts", "Confirm Delete");
inline constexpr std::u16string_view kConfirmDeleteOne =
    TW_TEXT("Texts", "Are you sure you want to permanently delete the selected item?");
inline constexpr std::u16string_view kConfirmDeleteMany =
    TW_TEXT("Texts", "Are you sure you want to permanently delete the %1 selected items?");
inline constexpr std::u16string_view kConfirmDeleteFolder =
    TW_TEXT("Texts", "Are you sure you want to permanently delete the selected folder?");

// The delete question while Delete moves items to the Trash; %1 is the number of items.
// Where no Trash can take them, the question says so and offers the permanent delete.
inline constexpr std::u16string_view kConfirmTrashOne =
    TW_TEXT("Texts", "Are you sure you want to move the selected item to the Trash?");
inline constexpr std::u16string_view kConfirmTrashMany =
    TW_TEXT("Texts", "Are you sure you want to move the %1 selected items to the Trash?");
inline constexpr std::u16string_view kNoTrashOne =
    TW_TEXT("Texts", "The selected item cannot be moved to the Trash. Are you sure you want to permanently delete it?");
inline constexpr std::u16string_view kNoTrashMany = TW_TEXT(
    "Texts",
    "The %1 selected items cannot all be moved to the Trash. Are you sure you want to permanently delete them?");
// Emptying the Trash.
inline constexpr std::u16string_view kConfirmEmptyTrashCaption = TW_TEXT("Texts", "Empty Trash");
inline constexpr std::u16string_view kConfirmEmptyTrash =
    TW_TEXT("Texts", "Are you sure you want to permanently delete all items in the Trash?");

// The input box that names a new item.
inline constexpr std::u16string_view kNewFolderCaption = TW_TEXT("Texts", "New Folder");
inline constexpr std::u16string_view kNewFileCaption = TW_TEXT("Texts", "New File");
inline constexpr std::u16string_view kNewFolderPrompt = TW_TEXT("Texts", "Enter a name for the new folder:");
inline constexpr std::u16string_view kNewFilePrompt = TW_TEXT("Texts", "Enter a name for the new file:");

// The progress dialog of a file operation: its title is the verb and the counted items,
// its status line "3 of 10 items (1.2 MB) done".
inline constexpr std::u16string_view kCopyingVerb = TW_TEXT("Texts", "Copying");
inline constexpr std::u16string_view kMovingVerb = TW_TEXT("Texts", "Moving");
inline constexpr std::u16string_view kDeletingVerb = TW_TEXT("Texts", "Deleting");
inline constexpr std::u16string_view kProgressStatus = TW_TEXT("Texts", "%1 of %2 done");
inline constexpr std::u16string_view kProgressStatusWithSize = TW_TEXT("Texts", "%1 of %2 (%3) done");
inline constexpr std::u16string_view kPauseButton = TW_TEXT("Texts", "Pause");
inline constexpr std::u16string_view kResumeButton = TW_TEXT("Texts", "Resume");
inline constexpr std::u16string_view kConfirmCancelCaption = TW_TEXT("Texts", "Confirm");
inline constexpr std::u16string_view kConfirmCancelQuestion =
    TW_TEXT("Texts", "Are you sure you want to cancel this operation?");

// The search results window: its title names the search text; the status line of a
// finished search gives the counted items.
inline constexpr std::u16string_view kSearchTitle = TW_TEXT("Texts", "Search results for %1");
inline constexpr std::u16string_view kSearchInProgress = TW_TEXT("Texts", "Search in progress...");
inline constexpr std::u16string_view kSearchTooManyResults =
    TW_TEXT("Texts", "Too many results. Try narrowing your search.");
inline constexpr std::u16string_view kSearchComplete = TW_TEXT("Texts", "Search complete. %1 found.");

// The search dialog's balloon tips on an empty field.
inline constexpr std::u16string_view kBalloonTitle = TW_TEXT("Texts", "Error");
inline constexpr std::u16string_view kNoSearchText = TW_TEXT("Texts", "You must enter some text to search for.");
inline constexpr std::u16string_view kNoLookInText = TW_TEXT("Texts", "You must enter a location to begin searching.");

// The properties of several items.
inline constexpr std::u16string_view kItemsCount = TW_TEXT("Texts", "%1 items");

// The network credentials question.
inline constexpr std::u16string_view kCredentialsPrompt = TW_TEXT("Texts", "Enter your credentials to connect to %1.");
