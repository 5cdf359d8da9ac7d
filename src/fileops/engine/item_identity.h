// Whether two entries are one item, or one folder lies inside another: the checks that keep
// an operation from working on its own source. Local items are compared by device and
// inode, so that no link or bind mount hides a folder from them; network items, whose
// servers give no stable identity, by path.
#pragma once

#include "platform/kernel/folder_handle.h"

// True when `first`, an entry of `firstFolder`, and `second`, an entry of `secondFolder`,
// are one item reached through two names (hard links included).
bool IsSameItem(const FolderHandle& firstFolder, const FolderEntry& first, const FolderHandle& secondFolder,
                const FolderEntry& second);
// True when the open folder `folder` is the folder `item` of `itemFolder` itself or lies
// anywhere below it.
bool IsSameOrInsideFolder(FolderHandle& folder, const FolderHandle& itemFolder, const FolderEntry& item);
