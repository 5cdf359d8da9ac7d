/*
 * Lays out the Bookmarks organiser: a list on the left, with Move Up, Move Down and Remove in a
 * column on its right, placed in dialog units.
 */
#include "resources/dialogs/bookmarks_dialog.h"

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// LVS_OWNERDATA means the list holds no items of its own and asks its owner for each row; it has
// no header, and only one row can be selected.
constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                        LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_OWNERDATA | LVS_NOCOLUMNHEADER;

// The list ends at x 157 and y 118; the buttons start at 164, and Remove's bottom, 104 plus 14,
// lines up with the list's.
constexpr DialogItem bookmarksDialogItems[] = {
    {IDC_BOOKMARK_UP, ControlClass::Button, TW_TEXT("Dialogs", "Move &Up"), 164, 7, 55, 14, kButton},
    {IDC_BOOKMARK_DOWN, ControlClass::Button, TW_TEXT("Dialogs", "Move &Down"), 164, 23, 55, 14, kButton},
    {IDC_BOOKMARK_REMOVE, ControlClass::Button, TW_TEXT("Dialogs", "&Remove"), 164, 104, 55, 14, kButton},
    {IDC_BOOKMARK_LIST, ControlClass::ListView, u"", 7, 7, 150, 111, kList},
};

} // namespace

const DialogTemplate bookmarksDialogTemplate{
    IDD_BOOKMARKS,
    TW_TEXT("Dialogs", "Bookmarks"),
    226,
    125,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    bookmarksDialogItems,
};
