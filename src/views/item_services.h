// Windows and dialogs that the item commands open but that live in other parts of the
// program: the properties dialogs and the network drive dialogs. Those parts fill these
// in at start-up; until then the commands that need them do nothing, as a launch that
// fails does.
#pragma once

#include <functional>
#include <string>

#include "model/path_list_ref.h"

class QWidget;

struct ItemServices {
    // The properties of the items in `paths` (one item or several), owned by `owner`.
    std::function<void(QWidget* owner, PathListRef paths)> showItemProperties;
    // The properties of the drive whose root is `root` (C:\), owned by `owner`.
    std::function<void(QWidget* owner, const std::u16string& root)> showDriveProperties;
    // The system's dialogs that map a network drive and disconnect one.
    std::function<void()> mapNetworkDrive;
    std::function<void()> disconnectNetworkDrive;
};

// The one set of the process.
ItemServices& itemServices();

// Each runs its service when there is one.
void ShowItemProperties(QWidget* owner, PathListRef paths);
void ShowDriveProperties(QWidget* owner, const std::u16string& root);
void MapNetworkDrive();
void DisconnectNetworkDrive();
