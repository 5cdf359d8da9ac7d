// Counting what a folder tree, or a selection of items, holds.
//
// The walk stands on open folder handles and never follows a link: a link to a folder
// counts as one folder and is not entered, and neither is a folder that shows the
// kernel's state (proc, sysfs and the like, whose trees never end) or a folder that is
// one of its own ancestors (a bind mount can make one). A folder that cannot be read
// adds nothing but itself; nothing stops the count but `cancelled`, which is looked at
// once per folder and once per selected item.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "properties/engine/folder_stats.h"

// Adds what the folder at `folderPath` (no trailing backslash) holds, at every depth, to
// `stats`; the folder itself is not counted. Links on the way to the folder are followed:
// it is the folder the user chose.
void CountFolder(std::u16string_view folderPath, FolderStats& stats);

// Adds the selected `items` to `stats`: a folder counts once and with what it holds (a
// selected link to a folder too, as CountFolder follows it), a file with its size, an
// item that cannot be found not at all. A server path counts as a
// file of size 0, as the look-up answers it without asking the network.
void CountItems(const std::vector<std::u16string>& items, FolderStats& stats);

// Runs CountFolder or CountItems on a thread of its own and sets `finished` as its last
// act. The thread shares the record, so a dialog that goes while it runs never leaves it
// writing into freed memory.
void StartFolderCount(std::u16string folderPath, std::shared_ptr<FolderStats> stats);
void StartItemsCount(std::vector<std::u16string> items, std::shared_ptr<FolderStats> stats);
