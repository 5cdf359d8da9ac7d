// Opening the properties dialogs: the services the item commands of every list and of
// the folder tree call (views/item_services.h), installed at start-up.
//
// Every dialog opens modeless over `owner` and lives on its own; one whose window cannot
// be made is deleted at once.
#pragma once

#include <string>

#include "model/path_list_ref.h"

class QWidget;

// The properties of the items in `targets`, as given when the command was: several open
// the multi-item dialog, which keeps the list; one is looked up and opens the folder or
// the file dialog, or, when it cannot be found, the error box.
void OpenItemProperties(QWidget* owner, PathListRef targets);

// The drive dialog for `root` ("C:\").
void OpenDriveProperties(QWidget* owner, const std::u16string& root);

// Makes the item commands open these dialogs.
void InstallPropertiesServices();
