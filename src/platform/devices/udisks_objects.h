// What udisks2's object tree (org.freedesktop.DBus.ObjectManager.GetManagedObjects)
// says about file systems, in the drive table's terms, and its errors as system codes.
#pragma once

#include <QDBusArgument>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <vector>

#include "platform/base/win_types.h"
#include "platform/kernel/attached_volumes.h"

inline constexpr char kUdisksService[] = "org.freedesktop.UDisks2";
inline constexpr char kUdisksRoot[] = "/org/freedesktop/UDisks2";
inline constexpr char kUdisksBlock[] = "org.freedesktop.UDisks2.Block";
inline constexpr char kUdisksFilesystem[] = "org.freedesktop.UDisks2.Filesystem";
inline constexpr char kUdisksDrive[] = "org.freedesktop.UDisks2.Drive";

// Interface name -> its properties, for one object.
using UdisksInterfaces = QMap<QString, QVariantMap>;
// Object path -> its interfaces: the answer of GetManagedObjects.
using UdisksObjects = QMap<QString, UdisksInterfaces>;

// Reads the answer of GetManagedObjects (a{oa{sa{sv}}}); false when it has another shape.
bool ReadUdisksObjects(const QDBusArgument& answer, UdisksObjects& objects);

// The file systems of the tree that a user may see: blocks that carry a file system and
// that udisks does not ask to hide.
std::vector<AttachedVolume> VolumesOf(const UdisksObjects& objects);

// The drive object that holds the block `blockPath` and whether it can be powered off;
// an empty path when the block has no drive (a loop device).
QString DriveOfBlock(const UdisksObjects& objects, const QString& blockPath, bool& canPowerOff);

// The system code for a D-Bus error name that udisks2 or the bus answered with.
DWORD ErrorOfUdisks(const QString& errorName);
