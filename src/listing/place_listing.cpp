/*
 * Fills the listings of the drives, the network servers and one server's disk shares on a worker
 * thread. Drives get a name built from their letter and label, their total capacity and a
 * drive-root type. Servers and shares get only a name and the type the shared cache gives them.
 * When a server or share enumeration fails, the list stays empty and carries that enumeration's
 * status in `error`.
 */
#include "place_listing.h"

#include <string>

#include "listing/type_cache.h"
#include "model/drive_name.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/volumes.h"
#include "platform/net/net_enum.h"

namespace {

// Servers and shares carry nothing but a name, an icon and a type.
void AddNamedPlace(std::u16string_view name, const TypeInfo& type, FileList& list)
{
    FileDetail detail{};
    list.SetName(detail, name);
    detail.iconIndex = type.iconIndex;
    detail.typeText = type.typeName;
    list.Add(detail);
}

} // namespace

void FillDrives(ListingRequest& request)
{
    TypeCache& types = SharedTypeCache();
    WCHAR root[] = u"A:\\";
    // Bit 0 of the mask is A:, so the mask and the letter advance together. A mask of 0b1100
    // yields C: and D:, and the loop stops once no higher bit is set.
    for (DWORD drives = GetLogicalDrives(); drives != 0; drives >>= 1, ++root[0]) {
        if (!(drives & 1))
            continue;
        FileDetail detail{};
        detail.driveLetter = root[0];
        WCHAR label[256] = {};
        // A drive without media or label is still listed, named by its letter alone.
        if (!GetVolumeInformationW(root, label, 255, nullptr, nullptr, nullptr, nullptr, 0))
            label[0] = 0;
        if (label[0] != 0)
            request.result->driveLabels[root[0]] = label;
        request.result->SetName(detail, DriveDisplayName(root[0], label));

        ULARGE_INTEGER total{};
        Drive drive;
        // The size shown is the drive's total capacity, not its free space.
        if (GetDiskFreeSpaceExW(root, nullptr, &total, nullptr)) {
            detail.size = total.QuadPart;
            detail.sizeForm = SizeFormFor(request.preferences.sizesInBytes);
        } else if (FindDrive(root[0], drive) && !drive.mounted && drive.size != 0) {
            // Not mounted yet: the size the device service knows.
            detail.size = drive.size;
            detail.sizeForm = SizeFormFor(request.preferences.sizesInBytes);
        }

        const TypeInfo& type = types.ForDriveRoot(root);
        detail.iconIndex = type.iconIndex;
        detail.typeText = type.typeName;
        request.result->Add(detail);
    }
    if (!request.trashRow.empty())
        AddNamedPlace(request.trashRow, types.ForItem(request.trashRow.c_str(), FILE_ATTRIBUTE_DIRECTORY),
                      *request.result);
}

void FillServers(ListingRequest& request)
{
    std::vector<std::u16string> servers;
    const DWORD status = EnumerateNetServers(request.usedServers, servers);
    // The status is stored even on success, so a successful listing carries ERROR_SUCCESS.
    request.result->error = static_cast<int>(status);
    if (status != ERROR_SUCCESS)
        return;
    const TypeInfo& type = SharedTypeCache().ForServer();
    for (const std::u16string& server : servers)
        AddNamedPlace(server, type, *request.result);
}

void FillShares(ListingRequest& request)
{
    std::vector<NetShare> shares;
    // The enumeration always receives two backslashes followed by the bare server name.
    std::u16string server = u"\\\\";
    server += BareServerName(request.path);
    const DWORD status = EnumerateNetShares(server, shares);
    request.result->error = static_cast<int>(status);
    if (status != ERROR_SUCCESS)
        return;
    const TypeInfo& type = SharedTypeCache().ForShare();
    // Disk shares only: printers, devices, IPC and the administrative shares, which
    // carry the special bit, are left out.
    for (const NetShare& share : shares) {
        if (share.type == STYPE_DISKTREE)
            AddNamedPlace(share.name, type, *request.result);
    }
}
