/*
 * Decides whether two folder entries are one item, or whether an open folder lies at or below a
 * folder entry. Local folders are compared by their entries' identity, or by the open folder's own
 * IsOrIsBelow test. As soon as either side is on the network, both sides are turned into full
 * paths and compared as text with IsSameOrBelowText.
 */
#include "fileops/engine/item_identity.h"

#include <string>

#include "platform/base/name_compare.h"

namespace {

// Shares usually ignore case, so a network path is compared with A-Z folded: when in
// doubt the operation is refused rather than risked.
bool IsSameOrBelowText(const std::u16string& path, const std::u16string& ancestor)
{
    // A prefix that matches with case folded is not enough on its own. For example, "X\Ab" and
    // "X\ab\c" both start with "X\a", so the next check decides.
    if (path.size() < ancestor.size() || !EqualsFolded(std::u16string_view(path).substr(0, ancestor.size()), ancestor))
        return false;
    // The match must end at the end of the path or just before a backslash. With ancestor "X\a",
    // the path "X\A\b" passes and "X\Ab" fails.
    return path.size() == ancestor.size() || path[ancestor.size()] == u'\\';
}

} // namespace

bool IsSameItem(const FolderHandle& firstFolder, const FolderEntry& first, const FolderHandle& secondFolder,
                const FolderEntry& second)
{
    // Identity is compared only when neither folder is on the network.
    if (!firstFolder.IsNetwork() && !secondFolder.IsNetwork())
        return first.identity == second.identity;
    const std::u16string a = firstFolder.PathOf(first.name);
    const std::u16string b = secondFolder.PathOf(second.name);
    // Equal sizes turn the below-test into folded equality. A pair with one local side and one
    // network side is never the same item.
    return firstFolder.IsNetwork() && secondFolder.IsNetwork() && a.size() == b.size() && IsSameOrBelowText(a, b);
}

bool IsSameOrInsideFolder(FolderHandle& folder, const FolderHandle& itemFolder, const FolderEntry& item)
{
    if (!folder.IsNetwork() && !itemFolder.IsNetwork())
        return folder.IsOrIsBelow(item.identity);
    // The folder's own path loses its last character (its trailing separator), so that it can
    // equal the item's path when the folder is that item.
    const std::u16string path = folder.Path().substr(0, folder.Path().size() - 1);
    return IsSameOrBelowText(path, itemFolder.PathOf(item.name));
}
