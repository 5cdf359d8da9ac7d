// Menus, accelerator tables, strings and toolbar strips as data, keyed by resource number.
//
// Each folder of windows keeps its own data in a .cpp of resources/ (for example
// resources/menus/browser_menus.cpp) and lists it once in the tables of
// resources/resource_tables.cpp, which the lookups below search. The format is free of
// Qt; resources/menu_builder.h turns it into Qt menus, shortcuts and icons.
#pragma once

#include <span>
#include <string>

#include "platform/base/translatable_text.h"
#include "platform/base/win_types.h"

// One item of a popup menu: a command, a separator, or a submenu.
struct MenuItemData {
    UINT id = 0;                         // command; 0 for a separator or a submenu
    const char16_t* text = nullptr;      // "&" marks the mnemonic, "\t" starts the key hint; null: separator
    std::span<const MenuItemData> popup; // the items of a submenu; empty otherwise
    bool grayed = false;                 // drawn disabled from the start
};

constexpr MenuItemData MenuCommand(UINT id, const char16_t* text)
{
    return {id, text, {}, false};
}
constexpr MenuItemData MenuSubmenu(const char16_t* text, std::span<const MenuItemData> items)
{
    return {0, text, items, false};
}
constexpr MenuItemData MenuSeparator()
{
    return {0, nullptr, {}, false};
}

// A menu resource: its popups in order. Context menus use popups[0].
struct MenuData {
    int id;
    std::span<const MenuItemData> popups;
};

// One key of an accelerator table. `keys` is in the portable text form of QKeySequence
// ("Ctrl+Shift+B", "Alt+Left", "F5", "Backspace").
struct AcceleratorData {
    const char16_t* keys;
    UINT command;
};

struct AcceleratorTable {
    int id;
    std::span<const AcceleratorData> entries;
};

// A string of the string table. Strings of commands read "status prompt\ntool tip".
struct StringData {
    UINT id;
    const char16_t* text;
};

// A toolbar strip: images of one size taken in order, each our own SVG drawing given
// by its Qt resource path (":/icons/NAME.svg", from resources/icons/NAME.svg).
struct BitmapStrip {
    int id;
    int imageSize;
    std::span<const char* const> images;
};

// Null when no resource has the number.
const MenuData* FindMenu(int id);
const AcceleratorTable* FindAccelerators(int id);
const BitmapStrip* FindBitmap(int id);
// The whole string as the table holds it, in English, or null.
const char16_t* FindString(UINT id);
// The tool tip of a command in the user's language: the text after the line break of
// its string (the whole string when it has none); empty when there is no string.
std::u16string ToolTipText(UINT id);
