/*
 * Lays out the progress window of a file operation: a white band across the top holding the verb,
 * source, destination and status lines, an etched line under it, a smooth progress bar, then Pause
 * and Cancel.
 */
#include "resources/dialogs/file_op_dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Names and paths are shown as they are: an ampersand in a file name is no mnemonic.
constexpr DWORD kText = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButton = kChild | WS_TABSTOP;

// The white rectangle fills the top 36 units edge to edge, and the one-unit etched line at y 36
// marks its end; the text lines at y 4, 14 and 24 sit inside it. Pause is IDOK with
// BS_DEFPUSHBUTTON, so Enter presses Pause.
constexpr DialogItem fileOpDialogItems[] = {
    {IDC_STATIC, ControlClass::Static, u"", 0, 0, 225, 36, kChild | SS_WHITERECT},
    {IDC_STATIC, ControlClass::Static, u"", 0, 36, 225, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FILE_OP_VERB, ControlClass::Static, TW_TEXT("Dialogs", "Copying"), 7, 4, 35, 8, kText},
    {IDC_FILE_OP_SOURCE, ControlClass::Static, u"Static", 51, 4, 168, 8, kText},
    {IDC_FILE_OP_TO, ControlClass::Static, TW_TEXT("Dialogs", "to"), 7, 14, 35, 8, kText},
    {IDC_FILE_OP_DESTINATION, ControlClass::Static, u"Static", 51, 14, 168, 8, kText},
    {IDC_FILE_OP_STATUS, ControlClass::Static, u"Static", 51, 24, 168, 8, kText},
    {IDC_FILE_OP_PROGRESS, ControlClass::ProgressBar, u"", 7, 40, 212, 8, kChild | WS_BORDER | PBS_SMOOTH},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "Pause"), 7, 53, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 169, 53, 50, 14, kButton | BS_PUSHBUTTON},
};

} // namespace

const DialogTemplate fileOpDialogTemplate{
    IDD_FILE_OP,
    u"Dialog",
    226,
    72,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    fileOpDialogItems,
};
