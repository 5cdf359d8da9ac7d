#include "folder_listing.h"

#include <memory>

#include "listing/type_cache.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"

namespace {

bool IsDotOrDotDot(const WCHAR* name)
{
    return name[0] == u'.' && (name[1] == 0 || (name[1] == u'.' && name[2] == 0));
}

bool IsFolder(const WIN32_FIND_DATAW& found)
{
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsShown(const WIN32_FIND_DATAW& found, const ListingPreferences& preferences)
{
    return !IsDotOrDotDot(found.cFileName) &&
           (!(found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) || preferences.showHiddenFiles);
}

void AddItem(const WIN32_FIND_DATAW& found, const ListingPreferences& preferences, TypeCache& types, FileList& list)
{
    FileDetail detail{};
    list.SetName(detail, found.cFileName);
    detail.attributes = found.dwFileAttributes;
    detail.modified = found.ftLastWriteTime;
    detail.showsDate = true;
    detail.size = (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    if (!IsFolder(found))
        detail.sizeForm = SizeFormFor(preferences.sizesInBytes);
    const TypeInfo& type = types.ForItem(found.cFileName, found.dwFileAttributes);
    detail.iconIndex = type.iconIndex;
    detail.typeText = TypeText(type, preferences.showExtensionAsType);
    list.Add(detail);
}

void AddSubfolder(const WIN32_FIND_DATAW& found, const ListingPreferences&, TypeCache& types, FileList& list)
{
    FileDetail detail{};
    list.SetName(detail, found.cFileName);
    detail.attributes = found.dwFileAttributes;
    const TypeInfo& type = types.ForItem(found.cFileName, found.dwFileAttributes);
    detail.iconIndex = type.iconIndex;
    detail.typeText = type.typeName;
    list.Add(detail);
}

// The folder a listing pattern ("dir\\*.*" or "dir\\\\*.*") searches.
bool PatternFolderExists(const std::u16string& pattern)
{
    const std::u16string folder = pattern.substr(0, pattern.find_last_of(u'\\') + 1);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

template <typename Add>
void Enumerate(ListingRequest& request, bool foldersOnly, Add add)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(request.path.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A drive root has no "." and ".." entries, so a freshly formatted stick finds
        // nothing at all: that is an empty folder, not a place that cannot be shown.
        if (error != ERROR_FILE_NOT_FOUND || !PatternFolderExists(request.path))
            request.result->error = static_cast<int>(error);
        return;
    }
    // Closed however the loop ends, a list that cannot grow any more included.
    const std::unique_ptr<void, BOOL (*)(HANDLE)> closer(find, FindClose);
    TypeCache& types = SharedTypeCache();
    // An error after the first entry ends the listing; what was found is delivered.
    do {
        if (IsShown(found, request.preferences) && (!foldersOnly || IsFolder(found)))
            add(found, request.preferences, types, *request.result);
    } while (FindNextFileW(find, &found));
}

} // namespace

void FillFolder(ListingRequest& request)
{
    Enumerate(request, false, AddItem);
}

void FillSubfolders(ListingRequest& request)
{
    Enumerate(request, true, AddSubfolder);
}
