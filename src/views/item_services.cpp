/*
 * Forwards each call to the process's one ItemServices, running a service only when it has been
 * set; while one is empty, its call does nothing.
 */
#include "views/item_services.h"

ItemServices& itemServices()
{
    // Created on the first call and kept for the life of the process.
    static ItemServices services;
    return services;
}

void ShowItemProperties(QWidget* owner, PathListRef paths)
{
    if (itemServices().showItemProperties)
        itemServices().showItemProperties(owner, std::move(paths));
}

void ShowDriveProperties(QWidget* owner, const std::u16string& root)
{
    if (itemServices().showDriveProperties)
        itemServices().showDriveProperties(owner, root);
}

void MapNetworkDrive()
{
    if (itemServices().mapNetworkDrive)
        itemServices().mapNetworkDrive();
}

void DisconnectNetworkDrive()
{
    if (itemServices().disconnectNetworkDrive)
        itemServices().disconnectNetworkDrive();
}
