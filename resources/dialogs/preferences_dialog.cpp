/*
 * Lays out the Preferences dialog: two group boxes of check boxes, Interface with three and
 * Behaviour with four, a framed note that changes may not show at once in open windows, and OK and
 * Cancel.
 */
#include "resources/dialogs/preferences_dialog.h"

#include "resources/resource_ids.h"

namespace {

// BS_AUTOCHECKBOX flips the check mark on each click by itself, so no code is needed to toggle it.
constexpr DWORD kCheckStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// A group box is a Button with style BS_GROUPBOX and takes no tab stop; it only draws a frame and
// its caption around the boxes inside it.
constexpr DWORD kGroupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The check boxes step down by 12 units: from y 17 to 41 inside the Interface box (7 to 56), and
// from 68 to 104 inside the Behaviour box (58 to 118). The note's frame spans 122 to 147, and the
// buttons end at 165 of 172.
constexpr DialogItem preferencesDialogItems[] = {
    {IDC_STATIC, ControlClass::Button, TW_TEXT("Dialogs", "Interface"), 7, 7, 213, 49, kGroupStyle},
    {IDC_AUTO_EXPAND_TREE, ControlClass::Button, TW_TEXT("Dialogs", "Automatically expand folders in the folder tree"),
     12, 17, 167, 10, kCheckStyle},
    {IDC_OPEN_IN_NEW_WINDOW, ControlClass::Button, TW_TEXT("Dialogs", "Always open folders in a new window"), 12, 29,
     139, 10, kCheckStyle},
    {IDC_CLASSIC_ADDRESS_BAR, ControlClass::Button, TW_TEXT("Dialogs", "Always show classic address bar"), 12, 41, 123,
     10, kCheckStyle},
    {IDC_STATIC, ControlClass::Button, TW_TEXT("Dialogs", "Behaviour"), 7, 58, 213, 60, kGroupStyle},
    {IDC_SHOW_HIDDEN_FILES, ControlClass::Button, TW_TEXT("Dialogs", "Show hidden files"), 12, 68, 74, 10, kCheckStyle},
    {IDC_SIZES_IN_BYTES, ControlClass::Button, TW_TEXT("Dialogs", "Show file sizes in bytes only (no KB/MB/GB suffix)"),
     12, 80, 177, 10, kCheckStyle},
    {IDC_EXTENSION_AS_TYPE, ControlClass::Button, TW_TEXT("Dialogs", "Show file extension in \"Type\" column"), 12, 92,
     137, 10, kCheckStyle},
    {IDC_DELETE_TO_TRASH, ControlClass::Button, TW_TEXT("Dialogs", "Delete moves items to the Trash"), 12, 104, 117, 10,
     kCheckStyle},
    {IDC_STATIC, ControlClass::Static, u"", 7, 122, 213, 25, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME},
    {IDC_STATIC, ControlClass::Static,
     TW_TEXT("Dialogs", "Some changes may not take effect immediately in currently open windows."), 12, 126, 201, 16,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "OK"), 117, 151, 50, 14, kButtonStyle | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 170, 151, 50, 14, kButtonStyle | BS_PUSHBUTTON},
};

} // namespace

const DialogTemplate preferencesDialogTemplate{
    IDD_PREFERENCES,
    TW_TEXT("Dialogs", "Preferences"),
    227,
    172,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    preferencesDialogItems,
};
