/*
 * Turns udisks2's answer to GetManagedObjects into nested maps, then reads those maps for the
 * volume list, for the drive behind a block and for system error codes. ReadUdisksObjects fills
 * the map; VolumesOf and DriveOfBlock only read it and take missing properties as empty or false.
 * ErrorOfUdisks works on error names alone.
 */
#include "udisks_objects.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

#include "platform/kernel/volume_label.h"

namespace {

// Reads one a{sv} map at the argument's current position, unwrapping each variant into a plain
// QVariant. It leaves the argument just past the map, so the caller's loop can step on to the next
// interface.
QVariantMap ReadProperties(const QDBusArgument& argument)
{
    QVariantMap properties;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString name;
        QDBusVariant value;
        argument.beginMapEntry();
        argument >> name >> value;
        argument.endMapEntry();
        properties.insert(name, value.variant());
    }
    argument.endMap();
    return properties;
}

// MountPoints arrives as an array of byte arrays (aay). Any entry means mounted somewhere, and a
// value that is not a D-Bus argument counts as not mounted.
bool HasMountPoints(const QVariant& mountPoints)
{
    if (!mountPoints.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = mountPoints.value<QDBusArgument>();
    QList<QByteArray> points;
    argument >> points;
    return !points.isEmpty();
}

} // namespace

bool ReadUdisksObjects(const QDBusArgument& answer, UdisksObjects& objects)
{
    // The signature check keeps the nested begin and end calls below off an answer of another
    // shape; on false nothing has been inserted.
    if (answer.currentSignature() != QLatin1String("a{oa{sa{sv}}}"))
        return false;
    answer.beginMap();
    while (!answer.atEnd()) {
        QDBusObjectPath path;
        UdisksInterfaces interfaces;
        answer.beginMapEntry();
        answer >> path;
        answer.beginMap();
        while (!answer.atEnd()) {
            QString name;
            answer.beginMapEntry();
            answer >> name;
            interfaces.insert(name, ReadProperties(answer));
            answer.endMapEntry();
        }
        answer.endMap();
        answer.endMapEntry();
        // Objects are added to whatever `objects` already holds, and a path seen twice keeps its
        // last interfaces.
        objects.insert(path.path(), interfaces);
    }
    answer.endMap();
    return true;
}

std::vector<AttachedVolume> VolumesOf(const UdisksObjects& objects)
{
    std::vector<AttachedVolume> volumes;
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        const UdisksInterfaces& interfaces = object.value();
        if (!interfaces.contains(kUdisksBlock) || !interfaces.contains(kUdisksFilesystem))
            continue;
        const QVariantMap& block = interfaces[kUdisksBlock];
        if (block.value("HintIgnore").toBool())
            continue;
        AttachedVolume volume;
        // The object path is the key that Mount, Unmount and SetLabel later use as the path of
        // their call.
        volume.key = object.key().toStdString();
        volume.deviceNumber = block.value("DeviceNumber").toULongLong();
        volume.label = block.value("IdLabel").toString().toStdU16String();
        volume.fileSystem = block.value("IdType").toString().toStdString();
        volume.size = block.value("Size").toULongLong();
        volume.mounted = HasMountPoints(interfaces[kUdisksFilesystem].value("MountPoints"));
        // Removable here means only that udisks does not mark the block as a system device.
        volume.removable = !block.value("HintSystem").toBool();
        volume.canLabel = FileSystemTakesLabel(volume.fileSystem);
        volumes.push_back(std::move(volume));
    }
    return volumes;
}

QString DriveOfBlock(const UdisksObjects& objects, const QString& blockPath, bool& canPowerOff)
{
    canPowerOff = false;
    const QString drive = objects.value(blockPath).value(kUdisksBlock).value("Drive").value<QDBusObjectPath>().path();
    // "/" is D-Bus's empty object path, which udisks gives a block with no drive, so it is treated
    // like a missing property.
    if (drive.isEmpty() || drive == QLatin1String("/"))
        return {};
    canPowerOff = objects.value(drive).value(kUdisksDrive).value("CanPowerOff").toBool();
    return drive;
}

DWORD ErrorOfUdisks(const QString& errorName)
{
    // Order matters. A name ending in ".NotAuthorizedDismissed" also contains ".NotAuthorized", so
    // it must be tested first; it gives ERROR_CANCELLED, while any other ".NotAuthorized…" name
    // gives ERROR_ACCESS_DENIED.
    if (errorName.endsWith(".NotAuthorizedDismissed") || errorName.endsWith(".Cancelled"))
        return ERROR_CANCELLED;
    if (errorName.contains(".NotAuthorized"))
        return ERROR_ACCESS_DENIED;
    if (errorName.endsWith(".DeviceBusy"))
        return ERROR_BUSY;
    if (errorName.endsWith(".NotSupported") || errorName.endsWith(".UnknownMethod"))
        return ERROR_NOT_SUPPORTED;
    if (errorName.endsWith(".NoReply") || errorName.endsWith(".Timeout") || errorName.endsWith(".TimedOut"))
        return ERROR_SEM_TIMEOUT;
    if (errorName.endsWith(".ServiceUnknown") || errorName.endsWith(".NoServer") ||
        errorName.endsWith(".Disconnected") || errorName.endsWith(".UnknownObject") ||
        errorName.endsWith(".NotMounted"))
        return ERROR_NOT_READY;
    // Any name not matched above, an empty one included, ends here.
    return ERROR_GEN_FAILURE;
}
