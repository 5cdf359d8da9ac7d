#include "browser/selected_paths.h"

#include "model/file_list.h"
#include "model/location.h"
#include "place_paths.h"

PathListRef SelectedPaths(const std::u16string& path, const FileList* list, const std::vector<int>& rows)
{
    PathListRef paths = PathListRef::New();
    if (rows.empty() || !list) {
        paths->Add(path.empty() ? path : path.substr(0, path.size() - 1));
        return paths;
    }
    for (const int row : rows) {
        if (row >= 0 && row < list->GetSize())
            paths->Add(path + (*list)[row].name);
    }
    return paths;
}

bool PasteDestination(int kind, const std::u16string& path, const FileList* list, const std::vector<int>& rows,
                      std::u16string& destination)
{
    if (kind == Folder && rows.empty()) {
        destination = path;
        return true;
    }
    if (!list || rows.size() != 1 || rows[0] < 0 || rows[0] >= list->GetSize())
        return false;
    const FileDetail& item = (*list)[rows[0]];
    switch (kind) {
    case Computer:
        destination = DriveRoot(item.name);
        return IsDriveRow(item);
    case Server:
        destination = path + item.name + u'\\';
        return true;
    case Folder:
        if (!(item.attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
        destination = path + item.name + u'\\';
        return true;
    default:
        return false;
    }
}
