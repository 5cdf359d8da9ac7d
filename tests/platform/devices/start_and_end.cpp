// A program that starts the device service and ends at once, while the service may still
// be reaching the bus: it must end cleanly, whatever the bus thread is doing.
#include <QCoreApplication>

#include "platform/devices/device_service.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DeviceService::Shared().Start();
    return 0;
}
