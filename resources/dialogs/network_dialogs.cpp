/*
 * Lays out three network dialogs that share one frame style and an 8-point font: a credentials
 * prompt, a drive-mapping form and a list of drives to disconnect. Each is a table of controls in
 * tab order, joined to its template by the definitions at the end.
 */
#include "resources/dialogs/network_dialogs.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kText = kChild | SS_LEFT | SS_NOPREFIX;
// Unlike kText, labels keep their ampersand mnemonics. Pressing one moves focus to the next tab
// stop, so in the tables below each label comes just before the control it names.
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// BS_DEFPUSHBUTTON makes this the button that Enter presses.
constexpr DWORD kDefaultButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;

// Each label sits two units below the top of its edit, 35 against 33, so that their text lines up.
// The edits run from x 60 to 219, and ES_PASSWORD shows the password as masked characters.
constexpr DialogItem credentialsItems[] = {
    {IDC_CREDENTIALS_SERVER, ControlClass::Static, u"", 7, 7, 212, 8, kText},
    {IDC_CREDENTIALS_REFUSED, ControlClass::Static, TW_TEXT("Dialogs", "The user name or password is incorrect."), 7,
     19, 212, 8, kText},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "&User name:"), 7, 35, 50, 8, kLabel},
    {IDC_CREDENTIALS_USER, ControlClass::Edit, u"", 60, 33, 159, 12, kEdit},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "&Domain:"), 7, 52, 50, 8, kLabel},
    {IDC_CREDENTIALS_DOMAIN, ControlClass::Edit, u"", 60, 50, 159, 12, kEdit},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "&Password:"), 7, 69, 50, 8, kLabel},
    {IDC_CREDENTIALS_PASSWORD, ControlClass::Edit, u"", 60, 67, 159, 12, kEdit | ES_PASSWORD},
    {IDC_CREDENTIALS_REMEMBER, ControlClass::Button, TW_TEXT("Dialogs", "&Remember my credentials"), 60, 84, 159, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "OK"), 115, 102, 50, 14, kDefaultButton},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 169, 102, 50, 14, kButton},
};

// A combo box's height includes its drop-down list, so most of the 120 here is the opened list;
// CBS_DROPDOWNLIST lets the user pick a letter but not type one.
constexpr DialogItem mapItems[] = {
    {IDC_STATIC, ControlClass::Static,
     TW_TEXT("Dialogs", "Choose a drive letter and the shared folder that it stands for."), 7, 7, 232, 8, kText},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "&Drive:"), 7, 24, 40, 8, kLabel},
    {IDC_MAP_DRIVE, ControlClass::ComboBox, u"", 50, 22, 50, 120, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "&Folder:"), 7, 41, 40, 8, kLabel},
    {IDC_MAP_FOLDER, ControlClass::Edit, u"", 50, 39, 189, 12, kEdit},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Example: \\\\server\\share"), 50, 54, 189, 8, kText},
    {IDC_MAP_RECONNECT, ControlClass::Button, TW_TEXT("Dialogs", "&Reconnect at sign-in"), 50, 67, 189, 10,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {IDC_MAP_PROBLEM, ControlClass::Static, u"", 7, 82, 232, 8, kText},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "OK"), 135, 97, 50, 14, kDefaultButton},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 189, 97, 50, 14, kButton},
};

// LBS_EXTENDEDSEL lets several drives be chosen at once with Shift and Ctrl. LBS_NOINTEGRALHEIGHT
// keeps the list exactly 70 units high rather than shrinking it to whole rows, so it ends at 89,
// clear of the buttons at y 95.
constexpr DialogItem disconnectItems[] = {
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Select the network drives to disconnect."), 7, 7, 212, 8,
     kText},
    {IDC_DISCONNECT_LIST, ControlClass::ListBox, u"", 7, 19, 212, 70,
     kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT},
    {IDOK, ControlClass::Button, TW_TEXT("Dialogs", "OK"), 115, 95, 50, 14, kDefaultButton},
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Cancel"), 169, 95, 50, 14, kButton},
};

} // namespace

const DialogTemplate networkCredentialsDialogTemplate{
    IDD_NET_CREDENTIALS, TW_TEXT("Dialogs", "Enter Network Credentials"), 226, 123, kDialog, u"MS Shell Dlg", 8,
    credentialsItems,
};

const DialogTemplate mapNetworkDriveDialogTemplate{
    IDD_MAP_NETWORK_DRIVE, TW_TEXT("Dialogs", "Map Network Drive"), 246, 118, kDialog, u"MS Shell Dlg", 8, mapItems,
};

const DialogTemplate disconnectNetworkDriveDialogTemplate{
    IDD_DISCONNECT_NETWORK_DRIVE,
    TW_TEXT("Dialogs", "Disconnect Network Drives"),
    226,
    116,
    kDialog,
    u"MS Shell Dlg",
    8,
    disconnectItems,
};
