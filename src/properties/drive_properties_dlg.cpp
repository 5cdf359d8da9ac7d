/*
 * Fills a drive's properties dialog from two volume queries and then shows it. Create reads the
 * label and file system first, then the free and total space. A failing first query shows an error
 * box; a failing second one just returns false. In both cases the dialog is never shown.
 * ShowUsedSpace puts the free share on a 0 to 100 bar and changes its highlight colour only when
 * the state is not Normal.
 */
#include "properties/drive_properties_dlg.h"

#include <QProgressBar>

#include "model/drive_name.h"
#include "model/error_text.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/volumes.h"
#include "properties/engine/properties_text.h"
#include "properties/engine/used_space.h"
#include "properties/properties_fields.h"
#include "resources/dialogs/properties_dialogs.h"
#include "views/error_box.h"

namespace {

// Each buffer holds this many UTF-16 units, and the same count is passed to GetVolumeInformationW
// as each buffer's size.
constexpr DWORD kVolumeTextSize = 256;

} // namespace

CDrivePropertiesDlg::CDrivePropertiesDlg(QWidget* parent) : CPropertiesDlg(drivePropertiesTemplate, parent)
{
}

bool CDrivePropertiesDlg::Create()
{
    WCHAR label[kVolumeTextSize] = {};
    WCHAR fileSystem[kVolumeTextSize] = {};
    if (!GetVolumeInformationW(root.c_str(), label, kVolumeTextSize, nullptr, nullptr, nullptr, fileSystem,
                               kVolumeTextSize)) {
        // Read at once, before any later call can overwrite the thread's last error.
        const DWORD error = GetLastError();
        ShowErrorBox(parentWidget(), kActionObtainDriveInformation, error);
        return false;
    }
    ShowNameAndTitle(*this, DriveDisplayName(root[0], label));
    ShowTypeAndIcon(*this, root);
    SetDlgItemText(this, IDC_DRIVE_FILE_SYSTEM, QString::fromUtf16(fileSystem));
    ULARGE_INTEGER freeToCaller{}, total{};
    if (!GetDiskFreeSpaceExW(root.c_str(), &freeToCaller, &total, nullptr))
        return false;
    SetDlgItemText(this, IDC_DRIVE_CAPACITY,
                   QStringView(CapacityText(freeToCaller.QuadPart, total.QuadPart)).toString());
    ShowUsedSpace(freeToCaller.QuadPart, total.QuadPart);
    show();
    return true;
}

void CDrivePropertiesDlg::ShowUsedSpace(ULONGLONG freeToCaller, ULONGLONG total)
{
    auto* bar = GetDlgItemAs<QProgressBar>(this, IDC_PROPERTIES_BAR);
    const UsedSpaceBar used = UsedSpaceBarFor(FreePercent(freeToCaller, total));
    bar->setRange(0, 100);
    bar->setValue(used.position);
    if (used.state == UsedSpaceState::Normal)
        return;
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight,
                     used.state == UsedSpaceState::Error ? QColor(255, 0, 0) : QColor(255, 255, 0));
    bar->setPalette(palette);
}
