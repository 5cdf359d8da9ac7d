// IDD_FILE_PROPERTIES, IDD_FOLDER_PROPERTIES, IDD_MULTI_PROPERTIES and
// IDD_DRIVE_PROPERTIES: the properties of a file, a folder, several items and a drive.
#pragma once

#include "platform/ui/dialog_template.h"

inline constexpr int IDD_FILE_PROPERTIES = 139;
inline constexpr int IDD_FOLDER_PROPERTIES = 140;
inline constexpr int IDD_MULTI_PROPERTIES = 141;
inline constexpr int IDD_DRIVE_PROPERTIES = 142;

// Controls; not every dialog has every one.
inline constexpr int IDC_PROPERTIES_ICON = 1000;
inline constexpr int IDC_PROPERTIES_NAME = 1001;
inline constexpr int IDC_PROPERTIES_TYPE = 1002;
inline constexpr int IDC_PROPERTIES_SIZE = 1003;    // the drive dialog's capacity
inline constexpr int IDC_PROPERTIES_CREATED = 1004; // the drive dialog's file system
inline constexpr int IDC_PROPERTIES_MODIFIED = 1005;
inline constexpr int IDC_PROPERTIES_ACCESSED = 1006;
inline constexpr int IDC_PROPERTIES_CONTENTS = 1007;
inline constexpr int IDC_PROPERTIES_BAR = 1008; // the count's marquee, or the drive's used share
inline constexpr int IDC_PROPERTIES_PATH = 1017;
inline constexpr int IDC_DRIVE_FILE_SYSTEM = IDC_PROPERTIES_CREATED;
inline constexpr int IDC_DRIVE_CAPACITY = IDC_PROPERTIES_SIZE;

extern const DialogTemplate filePropertiesTemplate;
extern const DialogTemplate folderPropertiesTemplate;
extern const DialogTemplate multiPropertiesTemplate;
extern const DialogTemplate drivePropertiesTemplate;
