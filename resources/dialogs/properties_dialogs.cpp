/*
 * Describes four properties dialogs as constant data. Each DialogItem row gives a control's id,
 * class, text, position, size and style. Each DialogTemplate pairs an id, caption, size, style and
 * font with one of those rows' arrays. The file, folder and several-items layouts share control
 * ids, so code that fills one can fill the others by the same ids. The drive layout reaches its
 * file system and capacity boxes through the header's aliases of the Created and Size ids.
 */
#include "resources/dialogs/properties_dialogs.h"

namespace {

// Base style of every control, so each one exists and shows as soon as the dialog is built.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Labels stay on one line, as short as the dialog font may make them.
constexpr DWORD kLabel = kChild | SS_LEFTNOWORDWRAP;
// Names and paths are shown as they are, can be selected and copied, and scroll when
// they are longer than the box.
constexpr DWORD kField = kChild | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL;
// The icon's text names its image; only multiItems gives one, a Qt resource path.
constexpr DWORD kIcon = kChild | SS_ICON;
// An etched line one unit high, 213 wide, spanning the dialog between its 7-unit side margins (7 +
// 213 = 220).
constexpr DWORD kLine = kChild | SS_ETCHEDHORZ;
// Close is the only button in each of the four dialogs and carries IDCANCEL rather than an id of
// its own.
constexpr DWORD kClose = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// The bar gets a border and a smooth fill; driveItems adds PBS_VERTICAL to stand it upright.
constexpr DWORD kBar = kChild | WS_BORDER | PBS_SMOOTH;
// Unlike the search dialog, these have no DS_MODALFRAME and are visible from creation; DS_SETFONT
// makes the template's font name and size apply.
constexpr DWORD kDialog = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;

// Right edges keep a 7-unit margin in a 227-wide dialog: the Close button spans 170 + 50 = 220,
// and fields start at 64 with width 156, also ending at 220. The Close button's bottom (131 + 14 =
// 145) plus 7 gives the template height 152.
constexpr DialogItem fileItems[] = {
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Close"), 170, 131, 50, 14, kClose},
    {IDC_PROPERTIES_ICON, ControlClass::Static, u"", 7, 7, 20, 20, kIcon},
    {IDC_PROPERTIES_NAME, ControlClass::Edit, u"", 35, 10, 185, 14, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Path:"), 7, 33, 18, 8, kLabel},
    {IDC_PROPERTIES_PATH, ControlClass::Edit, u"", 64, 33, 156, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Type:"), 7, 48, 20, 8, kLabel},
    {IDC_PROPERTIES_TYPE, ControlClass::Edit, u"", 64, 48, 156, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Size:"), 7, 63, 16, 8, kLabel},
    {IDC_PROPERTIES_SIZE, ControlClass::Edit, u"", 64, 63, 156, 12, kField},
    {IDC_STATIC, ControlClass::Static, u"", 7, 78, 213, 1, kLine},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Created:"), 7, 84, 30, 8, kLabel},
    {IDC_PROPERTIES_CREATED, ControlClass::Edit, u"", 64, 84, 156, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Last modified:"), 7, 99, 46, 8, kLabel},
    {IDC_PROPERTIES_MODIFIED, ControlClass::Edit, u"", 64, 99, 156, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Last accessed:"), 7, 114, 48, 8, kLabel},
    {IDC_PROPERTIES_ACCESSED, ControlClass::Edit, u"", 64, 114, 156, 12, kField},
};

// Adds a Contents row and a bar under it (y 92, just below the row at 80 + 12), pushing the line
// and dates down. The Close button and the template height are each 28 more than in fileItems (159
// + 14 + 7 = 180). Fields start at 63 with width 157, still ending at 220.
constexpr DialogItem folderItems[] = {
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Close"), 170, 159, 50, 14, kClose},
    {IDC_PROPERTIES_ICON, ControlClass::Static, u"", 7, 7, 20, 20, kIcon},
    {IDC_PROPERTIES_NAME, ControlClass::Edit, u"", 35, 10, 185, 14, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Path:"), 7, 35, 18, 8, kLabel},
    {IDC_PROPERTIES_PATH, ControlClass::Edit, u"", 63, 35, 157, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Type:"), 7, 50, 20, 8, kLabel},
    {IDC_PROPERTIES_TYPE, ControlClass::Edit, u"", 63, 50, 157, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Size:"), 7, 65, 16, 8, kLabel},
    {IDC_PROPERTIES_SIZE, ControlClass::Edit, u"", 63, 65, 157, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Contents:"), 7, 80, 32, 8, kLabel},
    {IDC_PROPERTIES_CONTENTS, ControlClass::Edit, u"", 63, 80, 157, 12, kField},
    {IDC_PROPERTIES_BAR, ControlClass::ProgressBar, u"", 64, 92, 140, 8, kBar},
    {IDC_STATIC, ControlClass::Static, u"", 7, 104, 213, 1, kLine},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Created:"), 7, 110, 30, 8, kLabel},
    {IDC_PROPERTIES_CREATED, ControlClass::Edit, u"", 63, 110, 157, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Last modified:"), 7, 125, 46, 8, kLabel},
    {IDC_PROPERTIES_MODIFIED, ControlClass::Edit, u"", 63, 125, 157, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Last accessed:"), 7, 140, 48, 8, kLabel},
    {IDC_PROPERTIES_ACCESSED, ControlClass::Edit, u"", 63, 140, 157, 12, kField},
};

// No path, type or date rows, only size and contents. The height is 79 + 14 + 7 = 100.
constexpr DialogItem multiItems[] = {
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Close"), 170, 79, 50, 14, kClose},
    {IDC_PROPERTIES_ICON, ControlClass::Static, u":/icons/multiple_items.svg", 7, 7, 20, 20, kIcon},
    {IDC_PROPERTIES_NAME, ControlClass::Edit, u"", 35, 10, 185, 14, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Size:"), 7, 35, 16, 8, kLabel},
    {IDC_PROPERTIES_SIZE, ControlClass::Edit, u"", 63, 35, 157, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Contents:"), 7, 50, 32, 8, kLabel},
    {IDC_PROPERTIES_CONTENTS, ControlClass::Edit, u"", 63, 50, 157, 12, kField},
    {IDC_PROPERTIES_BAR, ControlClass::ProgressBar, u"", 64, 62, 140, 8, kBar},
};

// Fields are 135 wide, ending at 199, to leave room for the vertical bar at x 210 to 220. The bar
// spans y 33 to 73 beside the three rows. The height is 84 + 14 + 7 = 105.
constexpr DialogItem driveItems[] = {
    {IDCANCEL, ControlClass::Button, TW_TEXT("Dialogs", "Close"), 170, 84, 50, 14, kClose},
    {IDC_PROPERTIES_ICON, ControlClass::Static, u"", 7, 7, 20, 20, kIcon},
    {IDC_PROPERTIES_NAME, ControlClass::Edit, u"", 35, 10, 185, 14, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Type:"), 7, 35, 20, 8, kLabel},
    {IDC_PROPERTIES_TYPE, ControlClass::Edit, u"", 64, 35, 135, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Filesystem:"), 7, 50, 38, 8, kLabel},
    {IDC_DRIVE_FILE_SYSTEM, ControlClass::Edit, u"", 64, 50, 135, 12, kField},
    {IDC_STATIC, ControlClass::Static, TW_TEXT("Dialogs", "Capacity:"), 7, 65, 31, 8, kLabel},
    {IDC_DRIVE_CAPACITY, ControlClass::Edit, u"", 64, 65, 135, 12, kField},
    {IDC_PROPERTIES_BAR, ControlClass::ProgressBar, u"", 210, 33, 10, 40, kBar | PBS_VERTICAL},
};

} // namespace

// All four share the caption, width 227, style and a 10-point "MS Shell Dlg"; only the id, height
// and items differ.
const DialogTemplate filePropertiesTemplate{
    IDD_FILE_PROPERTIES, TW_TEXT("Dialogs", "Properties"), 227, 152, kDialog, u"MS Shell Dlg", 10, fileItems,
};
const DialogTemplate folderPropertiesTemplate{
    IDD_FOLDER_PROPERTIES, TW_TEXT("Dialogs", "Properties"), 227, 180, kDialog, u"MS Shell Dlg", 10, folderItems,
};
const DialogTemplate multiPropertiesTemplate{
    IDD_MULTI_PROPERTIES, TW_TEXT("Dialogs", "Properties"), 227, 100, kDialog, u"MS Shell Dlg", 10, multiItems,
};
const DialogTemplate drivePropertiesTemplate{
    IDD_DRIVE_PROPERTIES, TW_TEXT("Dialogs", "Properties"), 227, 105, kDialog, u"MS Shell Dlg", 10, driveItems,
};
