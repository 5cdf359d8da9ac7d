#include "udisks_daemon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/forked_check.h"
#include "support/logged_child.h"

namespace {

using test_support::AppearsSoon;
using test_support::LogSays;
using test_support::StartLogged;
using test_support::StopChild;

constexpr char kDaemon[] = "/usr/libexec/udisks2/udisksd";
constexpr char kUdevDaemon[] = "/lib/systemd/systemd-udevd";

QDBusConnection TestBus(const std::string& address)
{
    return QDBusConnection::connectToBus(QString::fromStdString(address), "udisks-daemon-test-setup");
}

} // namespace

UdisksDaemon::~UdisksDaemon()
{
    // The loop devices and what the tests mounted from them live in the machine's own
    // namespace: they are taken down through the daemon, then the daemons are stopped.
    for (const std::string& loop : loops_) {
        QDBusMessage unmount = QDBusMessage::createMethodCall("org.freedesktop.UDisks2", QString::fromStdString(loop),
                                                              "org.freedesktop.UDisks2.Filesystem", "Unmount");
        unmount.setArguments({QVariantMap{{"force", true}}});
        TestBus(BusAddress()).call(unmount, QDBus::Block, 20000);
        QDBusMessage remove = QDBusMessage::createMethodCall("org.freedesktop.UDisks2", QString::fromStdString(loop),
                                                             "org.freedesktop.UDisks2.Loop", "Delete");
        remove.setArguments({QVariantMap{}});
        TestBus(BusAddress()).call(remove, QDBus::Block, 20000);
        // A device still busy with udev's probe refuses; it is detached all the same, once
        // it is sure to be one of this test's.
        const std::string name = loop.substr(loop.rfind('/') + 1);
        std::ifstream backing("/sys/block/" + name + "/loop/backing_file");
        std::string file;
        if (std::getline(backing, file) && file.rfind(root_ + "/", 0) == 0)
            test_support::RunProgram({"losetup", "-d", "/dev/" + name});
    }
    if (!rules_.empty())
        ::unlink(rules_.c_str());
    StopChild(daemonPid_);
    StopChild(udevPid_);
    bus_.Stop();
    if (!root_.empty())
        std::system(("rm -rf '" + root_ + "'").c_str());
}

bool UdisksDaemon::Start(std::string& missing)
{
    if (::geteuid() != 0) {
        missing = "root (udisks2 sets up loop devices and mounts them)";
        return false;
    }
    if (::access(kDaemon, X_OK) != 0 || std::system("command -v dbus-daemon udevadm mkfs.ext4 >/dev/null") != 0) {
        missing = "udisks2, dbus-daemon, udev and e2fsprogs (Debian packages udisks2, dbus-daemon, udev, e2fsprogs)";
        return false;
    }
    char folder[] = "/tmp/tw-udisks-XXXXXX";
    if (!::mkdtemp(folder)) {
        missing = "a temporary folder";
        return false;
    }
    root_ = folder;
    if (!bus_.Start(root_, "system", missing))
        return false;
    // udisks knows a block device's file system only from udev's database.
    if (std::system("udevadm control --ping -t 2 >/dev/null 2>&1") != 0) {
        if (::access(kUdevDaemon, X_OK) != 0) {
            missing = "a running udev or systemd-udevd to start (Debian package udev)";
            return false;
        }
        udevPid_ = StartLogged({kUdevDaemon}, root_ + "/udev.log");
        // The control socket of a daemon stopped just before may still be there and refuse
        // the first pings until the new daemon binds its own.
        bool answers = false;
        for (int attempt = 0; attempt < 50 && !answers; ++attempt) {
            answers = std::system("udevadm control --ping -t 1 >/dev/null 2>&1") == 0;
            if (!answers)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!answers) {
            missing = "a udev daemon that starts here (see " + root_ + "/udev.log)";
            return false;
        }
    }
    // udisks counts a loop device as part of the system, offered to no user; a USB stick
    // is not. A runtime udev rule says so of the loop devices on this test's images only.
    rules_ = "/run/udev/rules.d/99-" + root_.substr(root_.rfind('/') + 1) + ".rules";
    ::mkdir("/run/udev/rules.d", 0755);
    std::ofstream(rules_) << "SUBSYSTEM==\"block\", KERNEL==\"loop*\", ATTR{loop/backing_file}==\"" << root_
                          << "/*\", ENV{UDISKS_SYSTEM}=\"0\"\n";
    std::system("udevadm control --reload");
    daemonPid_ = StartLogged({kDaemon}, root_ + "/udisksd.log", {}, {{"DBUS_SYSTEM_BUS_ADDRESS", BusAddress()}});
    if (!LogSays(root_ + "/udisksd.log", "Acquired the name", daemonPid_)) {
        missing = "a udisks daemon that runs on a private bus (see " + root_ + "/udisksd.log)";
        return false;
    }
    return true;
}

std::string UdisksDaemon::AddExt4Stick(const std::string& label, int megabytes)
{
    const std::string image = root_ + "/" + label + ".img";
    const std::string make = "truncate -s " + std::to_string(megabytes) + "M '" + image + "' && mkfs.ext4 -q -L '" +
                             label + "' '" + image + "'";
    if (std::system(make.c_str()) != 0)
        return {};
    const int fd = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return {};
    QDBusMessage setup = QDBusMessage::createMethodCall("org.freedesktop.UDisks2", "/org/freedesktop/UDisks2/Manager",
                                                        "org.freedesktop.UDisks2.Manager", "LoopSetup");
    setup.setArguments({QVariant::fromValue(QDBusUnixFileDescriptor(fd)), QVariantMap{}});
    const QDBusMessage answer = TestBus(BusAddress()).call(setup, QDBus::Block, 20000);
    ::close(fd);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    const std::string loop = answer.arguments().front().value<QDBusObjectPath>().path().toStdString();
    loops_.push_back(loop);
    sticks_[label] = loop;
    // udev probes the new device and tells the daemon; wait for that to settle.
    std::system("udevadm settle -t 10");
    return loop;
}

bool UdisksDaemon::WipeSuperblock(const std::string& label)
{
    const int fd = ::open((root_ + "/" + label + ".img").c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::string zeros(4096, '\0');
    const bool written = ::pwrite(fd, zeros.data(), zeros.size(), 0) == static_cast<ssize_t>(zeros.size());
    ::close(fd);
    // What the loop device cached of the old superblock goes, so that the mount reads the
    // zeros; only the stick's own device is flushed.
    const auto loop = sticks_.find(label);
    return written && loop != sticks_.end() &&
           test_support::RunProgram(
               {"blockdev", "--flushbufs", "/dev/" + loop->second.substr(loop->second.rfind('/') + 1)});
}
