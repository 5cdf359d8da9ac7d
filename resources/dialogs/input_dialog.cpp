/*
 * Lays out the one-line input box: a prompt over an edit field that scrolls sideways as the text
 * grows, with OK and Cancel below it.
 */
#include "resources/dialogs/input_dialog.h"

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Both controls span x 7 to 218 of the 225 width; OK and Cancel together cover 61 to 164, whose
// middle, 112.5, is the middle of the dialog.
constexpr DialogItem inputDialogItems[] = {
    // The prompt is shown as given: an ampersand in it is no mnemonic.
    {IDC_INPUT_PROMPT, ControlClass::Static, u"Static", 7, 7, 211, 8, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {IDC_INPUT_ANSWER, ControlClass::Edit, u"", 7, 18, 211, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "OK"), 61, 34, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 114, 34, 50, 14, kButton | BS_PUSHBUTTON},
};

} // namespace

const DialogTemplate inputDialogTemplate{
    IDD_INPUT,
    u"Dialog",
    225,
    55,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
    u"MS Shell Dlg",
    10,
    inputDialogItems,
};
