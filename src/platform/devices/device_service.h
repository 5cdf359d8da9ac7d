// The system's device service, udisks2 on the system bus: it reports the file systems it
// knows to the drive table (attached_volumes.h), keeps that list current as devices come
// and go, and mounts, ejects and relabels them for the user, who is authorised by polkit
// as on the rest of the desktop.
//
// Nothing here waits on the user-interface thread: the bus is reached on a thread of its
// own, and every call is asynchronous with a time limit, its result delivered to the
// caller's function on the thread that owns the service. Without a system bus or without
// the service, the drive table simply holds no attached volumes.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "platform/base/win_types.h"
#include "udisks_objects.h"

class DeviceService : public QObject {
    Q_OBJECT

public:
    // The service the windows share.
    static DeviceService& Shared();

    // Waits a little for a thread still reaching the bus, as the end of the process does
    // (a bus that never answers is left behind, not waited on).
    ~DeviceService() override;

    // Connects to the system bus, asks for the volumes and follows their changes; once
    // only, later calls do nothing.
    void Start();
    // Asks for the volumes again; VolumesChanged follows once the drive table has them.
    void Refresh();

    // ERROR_SUCCESS, or the system code of the failure (ERROR_CANCELLED when the user
    // declined to authorise it).
    using Done = std::function<void(DWORD error)>;
    // Mounts the file system `key` (AttachedVolume::key); the drive table has its folder
    // when `done` runs.
    void Mount(const std::string& key, Done done);
    // Unmounts the file system, then powers its drive off where the drive allows it.
    void Eject(const std::string& key, Done done);
    // Writes the label; `fileSystem` is the drive's type, which limits the label.
    void SetLabel(const std::string& key, const std::string& fileSystem, std::u16string_view label, Done done);

signals:
    // The drive table holds the volumes as the service reports them now.
    void VolumesChanged();

private:
    void Connected(const QDBusConnection& bus);
    void Call(const QString& path, const char* interface, const char* method, const QVariantList& arguments,
              int timeoutMs, std::function<void(const QDBusMessage&)> answered);
    void ReadAnswer(const QDBusMessage& answer);
    void PowerOff(const QString& blockPath, Done done);

private slots:
    void DevicesCameOrWent();

private:
    bool started_ = false;
    bool connected_ = false;
    bool asking_ = false;
    bool askAgain_ = false;
    QDBusConnection bus_{QString()};
    UdisksObjects objects_;
};
