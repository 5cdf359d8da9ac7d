/*
 * Looks up resource data by id in fixed lists of pointers to each folder's menus, accelerator
 * tables, bitmap strips and string tables, and returns null when nothing matches. FindString
 * searches the string tables in list order, so an id in two tables gets the earlier table's text;
 * ToolTipText builds on it.
 */
#include "resource_tables.h"

#include <algorithm>

#include "platform/ui/translated_text.h"

namespace {

const MenuData* const menus[] = {
    &bookmarksMenu, &treeRootMenu, &treeShareMenu, &treeFolderMenu,    &treeDriveMenu, &computerMenu,
    &folderMenu,    &networkMenu,  &serverMenu,    &searchResultsMenu, &trashMenu,
};

const AcceleratorTable* const acceleratorTables[] = {
    &browserAccelerators,
};

const BitmapStrip* const bitmaps[] = {
    &mainToolBarStrip,
    &crumbBarStrip,
    &searchToolBarStrip,
};

const std::span<const StringData>* const stringTables[] = {
    &browserStrings,
    &searchStrings,
};

template <typename T, std::size_t N>
const T* FindById(const T* const (&table)[N], int id)
{
    // A linear scan in which the first row with the id wins.
    const auto found = std::find_if(std::begin(table), std::end(table), [id](const T* item) { return item->id == id; });
    return found == std::end(table) ? nullptr : *found;
}

} // namespace

const MenuData* FindMenu(int id)
{
    return FindById(menus, id);
}
const AcceleratorTable* FindAccelerators(int id)
{
    return FindById(acceleratorTables, id);
}
const BitmapStrip* FindBitmap(int id)
{
    return FindById(bitmaps, id);
}

const char16_t* FindString(UINT id)
{
    for (const auto* table : stringTables)
        for (const StringData& entry : *table)
            if (entry.id == id)
                return entry.text;
    return nullptr;
}

std::u16string ToolTipText(UINT id)
{
    const char16_t* text = FindString(id);
    if (!text)
        return {};
    const std::u16string whole = TranslatedText(kStringTextContext, text).toStdU16String();
    const auto lineBreak = whole.find(u'\n');
    // Translation comes before the split, so the translated text's own break counts: "Go back to
    // the previous place\nBack" gives "Back", and a string with no break comes back whole.
    return lineBreak == std::u16string::npos ? whole : whole.substr(lineBreak + 1);
}
