// File systems that the system's device service knows about (a USB stick that nothing
// has mounted, a disk the user may mount or eject), as the window layer that talks to
// the service hands them over. The drive table gives each a letter beside the mounted
// file systems; nothing here speaks the service's protocol, so the kernel stays free of it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "drive.h"

struct AttachedVolume {
    std::string key;                     // the service's name for the file system, for mount, eject and relabel
    unsigned long long deviceNumber = 0; // makedev(major, minor) of its block device
    std::u16string label;
    std::string fileSystem;
    unsigned long long size = 0;
    bool mounted = false;   // mounted somewhere, as the service sees it
    bool removable = false; // plugged in by the user (not part of the system)
    bool canLabel = false;  // the service can write its label

    bool operator==(const AttachedVolume&) const = default;
};

// Replaces the volumes the service reported and reads the drive table again.
void SetAttachedVolumes(std::vector<AttachedVolume> volumes);
std::vector<AttachedVolume> AttachedVolumes();

// The letters each device held, so that a device keeps its letter while it is present,
// mounted or not.
using VolumeLetters = std::map<unsigned long long, char16_t>;

// Merges the volumes into the default table made from the mounts (`drives`, in letter
// order, C: first): a mounted volume lends its key, label and removability to the drive
// of its device; a removable volume that is not mounted gets a drive of its own. Devices
// keep the letters `letters` remembers; the other drives take the free letters in their
// order. `letters` then holds the present volumes' letters only.
void MergeAttachedVolumes(std::vector<Drive>& drives, const std::vector<AttachedVolume>& volumes,
                          VolumeLetters& letters);
