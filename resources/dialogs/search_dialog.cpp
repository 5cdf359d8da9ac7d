/*
 * Lays out the Search dialog: two labelled single-line edits, a check box for searching contents,
 * and a row of Search, Cancel and Help buttons. Unlike the properties dialogs it has a modal frame
 * and is not created visible.
 */
#include "resources/dialogs/search_dialog.h"

#include "resources/resource_ids.h"

namespace {

constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The buttons are 50 wide with 3-unit gaps (62, 115, 168). Help ends at 218, the same right edge
// as the edits (50 + 168).
constexpr DialogItem searchDialogItems[] = {
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Search for:"), 7, 9, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_SEARCH_FOR, ControlClass::Edit, u"", 50, 7, 168, 12, kEditStyle},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Look in:"), 7, 24, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_LOOK_IN, ControlClass::Edit, u"", 50, 22, 168, 12, kEditStyle},
    {IDC_CONTENTS_CHECK, ControlClass::Button, TW_TEXT("Dialogs", "Search file contents"), 50, 37, 81, 10,
     kButtonStyle | BS_AUTOCHECKBOX},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "Search"), 62, 54, 50, 14, kButtonStyle | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 115, 54, 50, 14, kButtonStyle | BS_PUSHBUTTON},
    {static_cast<int>(ID_HELP), ControlClass::Button, TW_TEXT("Dialogs", "Help"), 168, 54, 50, 14,
     kButtonStyle | BS_PUSHBUTTON},
};

} // namespace

// The height 75 is the button row's bottom (54 + 14) plus a 7-unit margin.
const DialogTemplate searchDialogTemplate{
    IDD_SEARCH,
    TW_TEXT("Dialogs", "Search"),
    225,
    75,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    searchDialogItems,
};
