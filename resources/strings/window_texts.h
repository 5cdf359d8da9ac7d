// The texts windows show besides the command strings of the string tables: place names,
// status lines, captions and questions. Window code takes them from here, so a wording
// is changed in one place and the same text never drifts between two windows.
#pragma once

#include <string_view>

// The two places above every drive and server, in the address bar, the tree and titles.
inline constexpr std::u16string_view kComputerText = u"Computer";
inline constexpr std::u16string_view kNetworkText = u"Network";
// The desktop's Trash, an entry of Computer and a place of its own.
inline constexpr std::u16string_view kTrashText = u"Trash";

// A place whose listing is on its way: the window title, the list and a tree node.
inline constexpr std::u16string_view kLoadingText = u"Loading...";

// The cue banner of the search box.
inline constexpr std::u16string_view kSearchBoxCue = u" Search";

// The noun that CountedText turns into "1 item" or "2 items".
inline constexpr std::u16string_view kItemNoun = u"item";

// The delete question; %1 is the number of items.
inline constexpr std::u16string_view kConfirmDeleteCaption = u"Confirm Delete";
inline constexpr std::u16string_view kConfirmDeleteOne =
    u"Are you sure you want to permanently delete the selected item?";
inline constexpr std::u16string_view kConfirmDeleteMany =
    u"Are you sure you want to permanently delete the %1 selected items?";
inline constexpr std::u16string_view kConfirmDeleteFolder =
    u"Are you sure you want to permanently delete the selected folder?";

// The delete question while Delete moves items to the Trash; %1 is the number of items.
// Where no Trash can take them, the question says so and offers the permanent delete.
inline constexpr std::u16string_view kConfirmTrashOne =
    u"Are you sure you want to move the selected item to the Trash?";
inline constexpr std::u16string_view kConfirmTrashMany =
    u"Are you sure you want to move the %1 selected items to the Trash?";
inline constexpr std::u16string_view kNoTrashOne =
    u"The selected item cannot be moved to the Trash. Are you sure you want to permanently delete it?";
inline constexpr std::u16string_view kNoTrashMany =
    u"The %1 selected items cannot all be moved to the Trash. Are you sure you want to permanently delete them?";
// Emptying the Trash, and the Trash's column of where an item came from.
inline constexpr std::u16string_view kConfirmEmptyTrashCaption = u"Empty Trash";
inline constexpr std::u16string_view kConfirmEmptyTrash =
    u"Are you sure you want to permanently delete all items in the Trash?";

// The input box that names a new item.
inline constexpr std::u16string_view kNewFolderCaption = u"New Folder";
inline constexpr std::u16string_view kNewFileCaption = u"New File";
inline constexpr std::u16string_view kNewFolderPrompt = u"Enter a name for the new folder:";
inline constexpr std::u16string_view kNewFilePrompt = u"Enter a name for the new file:";

// The progress dialog of a file operation: its title is the verb and the counted items,
// its status line "3 of 10 items (1.2 MB) done".
inline constexpr std::u16string_view kCopyingVerb = u"Copying";
inline constexpr std::u16string_view kMovingVerb = u"Moving";
inline constexpr std::u16string_view kDeletingVerb = u"Deleting";
inline constexpr std::u16string_view kProgressOf = u" of ";
inline constexpr std::u16string_view kProgressDone = u" done";
inline constexpr std::u16string_view kPauseButton = u"Pause";
inline constexpr std::u16string_view kResumeButton = u"Resume";
inline constexpr std::u16string_view kConfirmCancelCaption = u"Confirm";
inline constexpr std::u16string_view kConfirmCancelQuestion = u"Are you sure you want to cancel this operation?";

// The search results window: its title is the prefix and the search text; the status
// line of a finished search is the complete prefix, the counted items and the suffix.
inline constexpr std::u16string_view kSearchTitlePrefix = u"Search results for ";
inline constexpr std::u16string_view kSearchInProgress = u"Search in progress...";
inline constexpr std::u16string_view kSearchTooManyResults = u"Too many results. Try narrowing your search.";
inline constexpr std::u16string_view kSearchCompletePrefix = u"Search complete. ";
inline constexpr std::u16string_view kSearchCompleteSuffix = u" found.";

// The search dialog's balloon tips on an empty field.
inline constexpr std::u16string_view kBalloonTitle = u"Error";
inline constexpr std::u16string_view kNoSearchText = u"You must enter some text to search for.";
inline constexpr std::u16string_view kNoLookInText = u"You must enter a location to begin searching.";

// The properties of several items: "<count> items".
inline constexpr std::u16string_view kItemsSuffix = u" items";

// The network credentials question.
inline constexpr std::u16string_view kCredentialsPrompt = u"Enter your credentials to connect to %1.";
