/*
 * Turns the place on show and its selected rows into the paths an item command acts on and the
 * folder a paste goes to. Both only read the listing, and PasteDestination relies on ItemPlace for
 * where a selected drive, share or folder leads.
 */
#include "browser/selected_paths.h"

#include "model/file_list.h"
#include "model/location.h"
#include "model/place_paths.h"
#include "platform/base/path_forms.h"

PathListRef SelectedPaths(const std::u16string& path, const FileList* list, const std::vector<int>& rows)
{
    PathListRef paths = PathListRef::New();
    if (rows.empty() || !list) {
        paths->Add(std::u16string(WithoutTrailingBackslashes(path)));
        return paths;
    }
    for (const int row : rows) {
        // Out-of-range rows are skipped, so the result can be shorter than `rows`. The path
        // already ends with a backslash, so the name is appended directly.
        if (row >= 0 && row < list->GetSize())
            paths->Add(path + (*list)[row].name);
    }
    return paths;
}

bool PasteDestination(LocationKind kind, const std::u16string& path, const FileList* list, const std::vector<int>& rows,
                      std::u16string& destination)
{
    // A folder with nothing selected takes the paste itself.
    if (kind == LocationKind::Folder && rows.empty()) {
        destination = path;
        return true;
    }
    // Exactly one valid row is required from here on.
    if (!list || rows.size() != 1 || rows[0] < 0 || rows[0] >= list->GetSize())
        return false;
    const FileDetail& item = (*list)[rows[0]];
    // A drive, a share or a folder: where opening the item leads.
    if ((kind != LocationKind::Computer && kind != LocationKind::Server && kind != LocationKind::Folder) ||
        (kind == LocationKind::Folder && !(item.attributes & FILE_ATTRIBUTE_DIRECTORY)) ||
        (kind == LocationKind::Computer && item.driveLetter == 0))
        return false;
    destination = ItemPlace(kind, path, item).path;
    return true;
}
