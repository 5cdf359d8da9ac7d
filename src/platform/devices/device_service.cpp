#include "device_service.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/kernel/attached_volumes.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/volume_label.h"

namespace {

// Listing asks the service only for what it already knows.
constexpr int kListingLimitMs = 10'000;
// Mounting, relabelling and ejecting may wait for the user to authorise them in polkit's
// dialog, and for a slow device to settle; past this the call is given up, not waited on.
constexpr int kActionLimitMs = 120'000;

constexpr char kBusName[] = "tarnwick-device-service";

// Threads still reaching the bus.
std::atomic<int> reachingBus{0};

// A thread still reaching the bus when the process ends would find Qt's bus machinery torn
// down under it: the end waits for it a little (a bus that never answers is left behind).
void WaitForBusThreads()
{
    for (int waited = 0; reachingBus.load() > 0 && waited < 2000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

QVariantMap AllowingAuthorisation()
{
    return {{QStringLiteral("auth.no_user_interaction"), false}};
}

DWORD ErrorOf(const QDBusMessage& answer)
{
    return answer.type() == QDBusMessage::ErrorMessage ? ErrorOfUdisks(answer.errorName()) : ERROR_SUCCESS;
}

} // namespace

DeviceService& DeviceService::Shared()
{
    static DeviceService* const service = new DeviceService;
    return *service;
}

DeviceService::~DeviceService()
{
    WaitForBusThreads();
}

void DeviceService::Start()
{
    if (started_)
        return;
    started_ = true;
    static const bool waitedForAtExit = [] {
        // A connection that cannot be made (no socket there) builds Qt's bus machinery on
        // this thread at once. Registered after it, the wait runs first at the end of the
        // process, and the machinery is torn down only after it.
        const QString probe = QString::fromLatin1(kBusName) + QStringLiteral("-probe");
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/tarnwick-bus"), probe);
        QDBusConnection::disconnectFromBus(probe);
        return std::atexit(WaitForBusThreads) == 0;
    }();
    (void)waitedForAtExit;
    ++reachingBus;
    // Reaching the bus authenticates over its socket, which a stuck bus could hold: it is
    // done on a thread of its own, and the answer comes back to this object's thread.
    QPointer<DeviceService> self(this);
    std::thread([self] {
        struct Reached {
            ~Reached() { --reachingBus; }
        } done;
        const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, kBusName);
        if (!bus.isConnected())
            return;
        // Only the application's thread looks at whether the service still exists.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, bus] {
                if (self)
                    self->Connected(bus);
            },
            Qt::QueuedConnection);
    }).detach();
}

void DeviceService::Connected(const QDBusConnection& bus)
{
    bus_ = bus;
    connected_ = true;
    for (const char* signal : {"InterfacesAdded", "InterfacesRemoved"})
        bus_.connect(kUdisksService, kUdisksRoot, "org.freedesktop.DBus.ObjectManager", signal, this,
                     SLOT(DevicesCameOrWent()));
    // A label written or a file system mounted elsewhere changes only properties.
    bus_.connect(kUdisksService, QString(), "org.freedesktop.DBus.Properties", "PropertiesChanged", this,
                 SLOT(DevicesCameOrWent()));
    Refresh();
}

void DeviceService::DevicesCameOrWent()
{
    Refresh();
}

void DeviceService::Call(const QString& path, const char* interface, const char* method, const QVariantList& arguments,
                         int timeoutMs, std::function<void(const QDBusMessage&)> answered)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kUdisksService, path, interface, method);
    message.setArguments(arguments);
    message.setInteractiveAuthorizationAllowed(true);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, answered = std::move(answered)](QDBusPendingCallWatcher*) {
                watcher->deleteLater();
                answered(watcher->reply());
            });
}

void DeviceService::Refresh()
{
    if (!connected_)
        return;
    // One question at a time; changes that come meanwhile ask once more afterwards.
    if (asking_) {
        askAgain_ = true;
        return;
    }
    asking_ = true;
    Call(kUdisksRoot, "org.freedesktop.DBus.ObjectManager", "GetManagedObjects", {}, kListingLimitMs,
         [this](const QDBusMessage& answer) { ReadAnswer(answer); });
}

void DeviceService::ReadAnswer(const QDBusMessage& answer)
{
    asking_ = false;
    UdisksObjects objects;
    // A service that is gone or answers nonsense has no volumes to offer.
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty() ||
        !ReadUdisksObjects(answer.arguments().front().value<QDBusArgument>(), objects))
        objects.clear();
    objects_ = objects;
    // Properties change often (a job's progress, a drive's state); the drives are listed
    // again only when what Computer shows of them changed.
    std::vector<AttachedVolume> volumes = VolumesOf(objects_);
    if (volumes != AttachedVolumes()) {
        SetAttachedVolumes(std::move(volumes));
        emit VolumesChanged();
    }
    if (askAgain_) {
        askAgain_ = false;
        Refresh();
    }
}

void DeviceService::Mount(const std::string& key, Done done)
{
    if (!connected_) {
        done(ERROR_NOT_READY);
        return;
    }
    Call(QString::fromStdString(key), kUdisksFilesystem, "Mount", {AllowingAuthorisation()}, kActionLimitMs,
         [this, done = std::move(done)](const QDBusMessage& answer) {
             DWORD error = ErrorOf(answer);
             // Mounted meanwhile by someone else: the drive opens all the same.
             if (answer.errorName().endsWith(".AlreadyMounted"))
                 error = ERROR_SUCCESS;
             if (error != ERROR_SUCCESS) {
                 done(error);
                 return;
             }
             // The drive's folder is in the mount table now; the service's list follows.
             ReloadDriveTable();
             done(ERROR_SUCCESS);
             Refresh();
         });
}

void DeviceService::Eject(const std::string& key, Done done)
{
    if (!connected_) {
        done(ERROR_NOT_READY);
        return;
    }
    const QString block = QString::fromStdString(key);
    Call(block, kUdisksFilesystem, "Unmount", {AllowingAuthorisation()}, kActionLimitMs,
         [this, block, done = std::move(done)](const QDBusMessage& answer) mutable {
             // A file system that was not mounted is as good as unmounted.
             const DWORD error = answer.errorName().endsWith(".NotMounted") ? ERROR_SUCCESS : ErrorOf(answer);
             if (error != ERROR_SUCCESS) {
                 done(error);
                 return;
             }
             ReloadDriveTable();
             PowerOff(block, std::move(done));
         });
}

void DeviceService::PowerOff(const QString& blockPath, Done done)
{
    bool canPowerOff = false;
    const QString drive = DriveOfBlock(objects_, blockPath, canPowerOff);
    if (drive.isEmpty() || !canPowerOff) {
        done(ERROR_SUCCESS);
        Refresh();
        return;
    }
    Call(drive, kUdisksDrive, "PowerOff", {AllowingAuthorisation()}, kActionLimitMs,
         [this, done = std::move(done)](const QDBusMessage& answer) {
             // The file system is unmounted whatever the drive made of being powered off.
             done(ErrorOf(answer));
             Refresh();
         });
}

void DeviceService::SetLabel(const std::string& key, const std::string& fileSystem, std::u16string_view label,
                             Done done)
{
    if (const DWORD error = CheckVolumeLabel(fileSystem, label); error != ERROR_SUCCESS) {
        done(error);
        return;
    }
    if (!connected_) {
        done(ERROR_NOT_READY);
        return;
    }
    const QString text = QString::fromStdU16String(std::u16string(label));
    Call(QString::fromStdString(key), kUdisksFilesystem, "SetLabel", {text, AllowingAuthorisation()}, kActionLimitMs,
         [this, done = std::move(done)](const QDBusMessage& answer) {
             done(ErrorOf(answer));
             Refresh();
         });
}
