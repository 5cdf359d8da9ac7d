/*
 * Lays out the File Replace question: an icon, a message and the path, three answer buttons, and a
 * check box for doing the same for all remaining items.
 */
#include "resources/dialogs/file_op_replace_dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

// The buttons span x 7 to 62, 65 to 120 and 124 to 174, and the texts end at 30 plus 144, also
// 174, leaving seven units of the 181 width; the check box ends at y 70 of 77.
constexpr DialogItem fileOpReplaceDialogItems[] = {
    {IDC_REPLACE_ICON, ControlClass::Static, u"", 7, 7, 18, 16, kChild | SS_ICON},
    {IDC_REPLACE_MESSAGE, ControlClass::Static, u"Static", 30, 10, 144, 8, kText},
    {IDC_REPLACE_PATH, ControlClass::Static, u"Static", 30, 25, 144, 8, kText},
    {IDC_REPLACE_REPLACE, ControlClass::Button, TW_TEXT("Dialogs", "&Replace"), 7, 41, 55, 14, kButton},
    {IDC_REPLACE_DONT, ControlClass::Button, TW_TEXT("Dialogs", "&Don't Replace"), 65, 41, 55, 14, kButton},
    {IDC_REPLACE_ABORT, ControlClass::Button, TW_TEXT("Dialogs", "Abor&t"), 124, 41, 50, 14, kButton},
    {IDC_REPLACE_FOR_ALL, ControlClass::Button, TW_TEXT("Dialogs", "Do this for all remaining items"), 10, 60, 114, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
};

} // namespace

// No WS_SYSMENU: the question has no close box and is answered only by its buttons.
const DialogTemplate fileOpReplaceDialogTemplate{
    IDD_FILE_OP_REPLACE,
    TW_TEXT("Dialogs", "File Replace"),
    181,
    77,
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    fileOpReplaceDialogItems,
};
