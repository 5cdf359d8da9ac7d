// Builds a dialog template (dialog_template.h) into Qt widgets, and finds them again.
//
// BuildDialog gives a QDialog its caption, font, window decorations and fixed client
// size, and creates one child widget per item at the item's rectangle. Rectangles are in
// dialog units of the dialog's font, converted as Windows does: a horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth of its height.
// Each child is tagged with its id, so code finds it with GetDlgItem.
//
// Widget kinds by class and style:
//   Button       BS_PUSHBUTTON, BS_DEFPUSHBUTTON (the default button)  QPushButton
//                BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE QCheckBox
//                BS_RADIOBUTTON, BS_AUTORADIOBUTTON                     QRadioButton, exclusive
//                                                   within a group that each WS_GROUP item starts
//                BS_GROUPBOX                                            QGroupBox, kept beneath
//   Static       SS_LEFT, SS_CENTER, SS_RIGHT (wrapping), SS_SIMPLE,    QLabel, plain text: a file
//                SS_LEFTNOWORDWRAP                                      name is never read as markup
//                SS_ICON                                                QLabel (SetDlgItemIcon, or the
//                                                   icon whose resource path is the item's text)
//                SS_WHITERECT, SS_GRAYRECT, SS_BLACKRECT                filled QFrame
//                SS_*FRAME, SS_ETCHEDFRAME, SS_ETCHEDHORZ, SS_ETCHEDVERT QFrame box or line
//   Edit         ES_MULTILINE: QPlainTextEdit; otherwise QLineEdit (ES_PASSWORD, ES_READONLY,
//                ES_NUMBER, ES_CENTER, ES_RIGHT honoured)
//   ComboBox     QComboBox, editable unless CBS_DROPDOWNLIST; the item height is the
//                list's drop-down height, as in Windows, so the box keeps its natural height
//   ListBox      QListWidget (LBS_EXTENDEDSEL, LBS_MULTIPLESEL, LBS_SORT)
//   ListView     QTreeView without root decoration for LVS_REPORT, QListView otherwise;
//                the dialog class sets the model
//   TreeView     QTreeView
//   ProgressBar  QProgressBar without text, 0..100; PBS_MARQUEE makes it a busy bar (0..0)
//   Custom       an empty QWidget that the dialog class fills or replaces
//
// An "&" in a button or label text marks its mnemonic ("&&" is a literal ampersand); a
// label's mnemonic focuses the next item that takes the focus, as in Windows, unless the
// label has SS_NOPREFIX. WS_DISABLED disables, WS_VISIBLE shows, WS_TABSTOP puts a control
// in the Tab order (otherwise it takes the focus by click only).
#pragma once

#include <QRect>
#include <QString>

#include "platform/ui/dialog_template.h"

class QDialog;
class QFont;
class QIcon;
class QWidget;

// Pixels per four horizontal and per eight vertical dialog units.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);
// Dialog units to pixels, rounding as Windows' MulDiv does.
QRect MapDialogRect(const QRect& dialogUnits, DialogBaseUnits units);
// The template's font; "MS Shell Dlg" and a missing face stand for the desktop's UI font.
QFont DialogFont(const DialogTemplate& layout);

// Builds `layout` onto an empty dialog and returns the base units used.
DialogBaseUnits BuildDialog(QDialog& dialog, const DialogTemplate& layout);

// The control with `id` among the dialog's items, or nullptr (also for IDC_STATIC).
QWidget* GetDlgItem(const QWidget* dialog, int id);
template <class Widget>
Widget* GetDlgItemAs(const QWidget* dialog, int id)
{
    return qobject_cast<Widget*>(GetDlgItem(dialog, id));
}

// The text of a label, button, group box, edit or editable combo box. Texts are taken
// literally: no mnemonic and no markup is read from them.
void SetDlgItemText(const QWidget* dialog, int id, const QString& text);
QString GetDlgItemText(const QWidget* dialog, int id);
void CheckDlgButton(const QWidget* dialog, int id, bool checked);
bool IsDlgButtonChecked(const QWidget* dialog, int id);
// Shows `icon` in an SS_ICON item at the size of a message box icon, or smaller where the
// dialog left less room for it.
void SetDlgItemIcon(const QWidget* dialog, int id, const QIcon& icon);

// Centres a top-level window on its parent window; when that is hidden or missing, on
// the window of `otherOwner` if that shows; otherwise on the available area of the
// screen it is on.
void CenterWindow(QWidget& window, QWidget* otherOwner = nullptr);
