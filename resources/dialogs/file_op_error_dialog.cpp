/*
 * Lays out the Warning question of a failed file operation: a question icon beside three lines of
 * text, then a row of four answer buttons: Try Again, Skip, Skip All and Abort.
 */
#include "resources/dialogs/file_op_error_dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;

// The buttons are 50 wide with 4 between them, at x 7, 61, 115 and 169, so the row ends at 219,
// seven short of the 226 width; the error text gets 16 units, two lines of the 8-unit text height.
constexpr DialogItem fileOpErrorDialogItems[] = {
    {IDC_QUESTION_ICON, ControlClass::Static, u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_ERROR_PROBLEM, ControlClass::Static, u"Static", 31, 10, 188, 8, kText},
    {IDC_ERROR_PATH, ControlClass::Static, u"Static", 31, 25, 188, 8, kText},
    {IDC_ERROR_TEXT, ControlClass::Static, u"Static", 31, 40, 188, 16, kText},
    {IDC_ERROR_TRY_AGAIN, ControlClass::Button, TW_TEXT("Dialogs", "T&ry Again"), 7, 64, 50, 14, kButton},
    {IDC_ERROR_SKIP, ControlClass::Button, TW_TEXT("Dialogs", "&Skip"), 61, 64, 50, 14, kButton},
    {IDC_ERROR_SKIP_ALL, ControlClass::Button, TW_TEXT("Dialogs", "Skip &All"), 115, 64, 50, 14, kButton},
    {IDC_ERROR_ABORT, ControlClass::Button, TW_TEXT("Dialogs", "Abor&t"), 169, 64, 50, 14, kButton},
};

} // namespace

// No WS_SYSMENU: the question has no close box and is answered only by its buttons.
const DialogTemplate fileOpErrorDialogTemplate{
    IDD_FILE_OP_ERROR,
    TW_TEXT("Dialogs", "Warning"),
    226,
    85,
    WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    fileOpErrorDialogItems,
};
