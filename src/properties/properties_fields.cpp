/*
 * Fills the fields that every properties dialog shows the same way: the bold name and title, the
 * shell's type text and icon, and an entry's three times. ShowItemEntry ties these together and
 * hands the looked-up entry back, so each caller can add its own fields from it.
 */
#include "properties/properties_fields.h"

#include <QDialog>
#include <QFont>
#include <QIcon>

#include "model/date_text.h"
#include "model/item_entry.h"
#include "platform/kernel/shown_names.h"
#include "platform/shell/shell_info.h"
#include "platform/shell/system_image_list.h"
#include "platform/ui/dialog_builder.h"
#include "properties/engine/properties_text.h"
#include "resources/dialogs/properties_dialogs.h"

void ShowNameAndTitle(QDialog& dialog, std::u16string_view name)
{
    QWidget* field = GetDlgItem(&dialog, IDC_PROPERTIES_NAME);
    QFont bold = field->font();
    // Verdana where the desktop has it, else the dialog's own face, in bold at 11 points.
    bold.setFamilies({QStringLiteral("Verdana"), bold.family()});
    bold.setPointSize(11);
    bold.setBold(true);
    field->setFont(bold);
    // The title is built from the same shown form as the field, so the two always agree.
    const std::u16string shown = ShownName(name);
    SetDlgItemText(&dialog, IDC_PROPERTIES_NAME, QString::fromStdU16String(shown));
    dialog.setWindowTitle(QStringView(PropertiesTitle(shown)).toString());
}

void ShowTypeAndIcon(QDialog& dialog, const std::u16string& path)
{
    SHFILEINFOW info;
    // A zero return means the shell could not tell, and then neither the type nor the icon is set.
    if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_ICON))
        return;
    SetDlgItemText(&dialog, IDC_PROPERTIES_TYPE, QString::fromUtf16(info.szTypeName));
    // The image is drawn now, so the handle is not kept.
    SetDlgItemIcon(&dialog, IDC_PROPERTIES_ICON, IconFromHandle(info.hIcon));
    DestroyIcon(info.hIcon);
}

std::u16string_view LastName(std::u16string_view path)
{
    // With no backslash, npos + 1 wraps to 0 and the whole path is returned; "C:\Dir\a.txt" gives
    // "a.txt".
    return path.substr(path.find_last_of(u'\\') + 1);
}

bool ShowItemEntry(QDialog& dialog, const std::u16string& path, WIN32_FIND_DATAW& entry)
{
    // The look-up comes first, so when it fails every field is left as it was.
    if (!GetItemEntry(path.c_str(), entry))
        return false;
    SetDlgItemText(&dialog, IDC_PROPERTIES_PATH, QString::fromStdU16String(ShownPath(path)));
    ShowNameAndTitle(dialog, LastName(path));
    ShowTypeAndIcon(dialog, path);
    SetDlgItemText(&dialog, IDC_PROPERTIES_CREATED, QStringView(LongDateText(entry.ftCreationTime)).toString());
    SetDlgItemText(&dialog, IDC_PROPERTIES_MODIFIED, QStringView(LongDateText(entry.ftLastWriteTime)).toString());
    SetDlgItemText(&dialog, IDC_PROPERTIES_ACCESSED, QStringView(LongDateText(entry.ftLastAccessTime)).toString());
    return true;
}
