// Drives of the system's device service in Computer: mounting a drive when it is opened,
// ejecting it, relabelling it through the service, and listing the drives again when a
// device comes or goes.
#include "file_browser.h"

#include <QPointer>
#include <QTimer>

#include "model/drive_name.h"
#include "model/error_text.h"
#include "model/location.h"
#include "platform/devices/device_service.h"
#include "platform/kernel/drive_table.h"
#include "service_drive.h"
#include "views/error_box.h"

namespace {

void ReportFailure(QWidget* owner, std::u16string_view action, DWORD error)
{
    // Declining to authorise is the user's own answer, not a failure to report.
    if (error != ERROR_SUCCESS && error != ERROR_CANCELLED)
        ShowErrorBox(owner, action, error);
}

} // namespace

void CFileBrowser::FollowDeviceChanges()
{
    DeviceService& service = DeviceService::Shared();
    connect(&service, &DeviceService::VolumesChanged, this, &CFileBrowser::ShowDeviceChange);
    service.Start();
}

void CFileBrowser::ShowDeviceChange()
{
    if (kind != LocationKind::Computer)
        return;
    // A reload would take the rows from under a label being edited; it waits for the edit.
    if (EditingName()) {
        QTimer::singleShot(1000, this, &CFileBrowser::ShowDeviceChange);
        return;
    }
    Navigate({}, LocationKind::Computer, true);
}

bool CFileBrowser::MountAndOpen(const FileDetail& item, bool newWindow)
{
    Drive drive;
    if (!ServiceDriveOfRow(item, drive) || drive.mounted)
        return false;
    const std::u16string root = DriveRootPath(item.driveLetter);
    QPointer<CFileBrowser> self(this);
    DeviceService::Shared().Mount(drive.volumeKey, [self, root, newWindow](DWORD error) {
        if (!self)
            return;
        if (error != ERROR_SUCCESS) {
            ReportFailure(self, kActionAccessLocation, error);
            return;
        }
        CFileBrowser* browser = self;
        if (newWindow && newWindowOpener_)
            browser = newWindowOpener_();
        if (browser)
            browser->Navigate(root, LocationKind::Folder, false);
    });
    return true;
}

bool CFileBrowser::MountBeforeShowing(const std::u16string& folder)
{
    Drive drive;
    if (folder.size() < 2 || folder[1] != u':' || !FindDrive(folder[0], drive) || drive.volumeKey.empty() ||
        drive.mounted)
        return false;
    QPointer<CFileBrowser> self(this);
    DeviceService::Shared().Mount(drive.volumeKey, [self, folder, asked = navigations_](DWORD error) {
        // Gone elsewhere meanwhile: the window stays where the user went.
        if (!self || self->navigations_ != asked)
            return;
        Drive mounted;
        if (error == ERROR_SUCCESS && !(FindDrive(folder[0], mounted) && mounted.mounted))
            error = ERROR_NOT_READY;
        if (error != ERROR_SUCCESS) {
            ReportFailure(self, kActionAccessLocation, error);
            return;
        }
        self->Navigate(folder, LocationKind::Folder, false);
    });
    return true;
}

void CFileBrowser::EjectSelectedDrive()
{
    const std::vector<int> rows = SelectedRows();
    Drive drive;
    if (loading || !fileList || kind != LocationKind::Computer || rows.size() != 1 ||
        !ServiceDriveOfRow((*fileList)[rows.front()], drive))
        return;
    QPointer<CFileBrowser> self(this);
    DeviceService::Shared().Eject(drive.volumeKey, [self](DWORD error) {
        if (self)
            ReportFailure(self, kActionEjectDrive, error);
    });
}

void CFileBrowser::RelabelThroughService(const std::u16string& label)
{
    QPointer<CFileBrowser> self(this);
    DeviceService::Shared().SetLabel(renameVolumeKey_, renameFileSystem_, label, [self](DWORD error) {
        if (self)
            ReportFailure(self, kActionChangeDriveLabel, error);
    });
}
