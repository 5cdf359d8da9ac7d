// The device service against a real udisks2 daemon on a private system bus, with loop
// devices the test makes: Computer's drive table lists a plugged-in file system with its
// label and size, opening mounts it (as the same drive letter), Eject unmounts it, a new
// label is written through the daemon, and without the daemon everything fails cleanly
// instead of waiting.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "platform/devices/device_service.h"
#include "platform/kernel/drive_table.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"
#include "support/private_bus.h"
#include "support/test_app.h"
#include "udisks_daemon.h"

namespace {

using test_support::PumpUntil;
using test_support::TestApp;

// The drive of the file system the daemon knows as `key`, if the table has one.
std::optional<Drive> DriveOfVolume(const std::string& key)
{
    for (const Drive& drive : ListDrives())
        if (drive.volumeKey == key)
            return drive;
    return std::nullopt;
}

// Runs the service's call and waits for its answer.
DWORD Await(const std::function<void(DeviceService::Done)>& call)
{
    std::optional<DWORD> result;
    call([&](DWORD error) { result = error; });
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }, 60000));
    return result.value_or(WAIT_TIMEOUT);
}

class DeviceServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // The default drive table, read from the machine's mounts, is where they appear.
        ::unsetenv("TARNWICK_DRIVES");
        std::string missing;
        started_ = daemon_.Start(missing);
        TW_NEEDS(started_, missing);
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", daemon_.BusAddress().c_str(), 1);
    }

    // A stick the daemon knows, listed in the drive table; its key.
    std::string PlugInStick(const std::string& label)
    {
        const std::string key = daemon_.AddExt4Stick(label, 24);
        EXPECT_FALSE(key.empty()) << "the daemon set up no loop device";
        service_.Start();
        service_.Refresh();
        EXPECT_TRUE(PumpUntil([&] { return DriveOfVolume(key).has_value(); }, 20000)) << label << " is not listed";
        return key;
    }

    bool started_ = false;
    UdisksDaemon daemon_;
    DeviceService service_;
};

TEST_F(DeviceServiceTest, ListsAPluggedInFileSystemWithItsLabelAndSizeUntilItGoes)
{
    if (!started_)
        return;
    const std::string key = PlugInStick("TWSTICK");
    const std::optional<Drive> drive = DriveOfVolume(key);
    ASSERT_TRUE(drive);
    EXPECT_FALSE(drive->mounted);
    EXPECT_EQ(drive->type, DRIVE_REMOVABLE);
    EXPECT_EQ(drive->label, u"TWSTICK");
    EXPECT_EQ(drive->size, 24u << 20);
    EXPECT_TRUE(drive->serviceLabels);

    // A second stick comes; the first keeps its letter, and the table follows by itself.
    int changes = 0;
    QObject::connect(&service_, &DeviceService::VolumesChanged, [&] { ++changes; });
    const std::string second = daemon_.AddExt4Stick("TWOTHER", 16);
    ASSERT_TRUE(PumpUntil([&] { return DriveOfVolume(second).has_value(); }, 20000));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(DriveOfVolume(key)->letter, drive->letter);
    EXPECT_NE(DriveOfVolume(second)->letter, drive->letter);
}

TEST_F(DeviceServiceTest, OpeningMountsTheDriveUnderItsLetterAndEjectUnmountsIt)
{
    if (!started_)
        return;
    const std::string key = PlugInStick("TWMOUNT");
    const char16_t letter = DriveOfVolume(key)->letter;

    ASSERT_EQ(Await([&](DeviceService::Done done) { service_.Mount(key, done); }), ERROR_SUCCESS);
    std::optional<Drive> drive = DriveOfVolume(key);
    ASSERT_TRUE(drive);
    EXPECT_TRUE(drive->mounted);
    EXPECT_EQ(drive->letter, letter);
    struct stat folder {};
    ASSERT_EQ(::stat((drive->hostRoot + "/lost+found").c_str(), &folder), 0) << drive->hostRoot;

    ASSERT_EQ(Await([&](DeviceService::Done done) { service_.Eject(key, done); }), ERROR_SUCCESS);
    ASSERT_TRUE(PumpUntil([&] { return DriveOfVolume(key) && !DriveOfVolume(key)->mounted; }, 20000));
    EXPECT_EQ(DriveOfVolume(key)->letter, letter);

    // What the daemon refuses comes back as a failure, not as an opened drive.
    EXPECT_NE(
        Await([&](DeviceService::Done done) { service_.Mount("/org/freedesktop/UDisks2/block_devices/none", done); }),
        ERROR_SUCCESS);
}

TEST_F(DeviceServiceTest, ANewLabelIsWrittenThroughTheDaemon)
{
    if (!started_)
        return;
    const std::string key = PlugInStick("TWLABEL");
    ASSERT_EQ(Await([&](DeviceService::Done done) { service_.SetLabel(key, "ext4", u"Renamed", done); }),
              ERROR_SUCCESS);
    ASSERT_TRUE(PumpUntil([&] { return DriveOfVolume(key) && DriveOfVolume(key)->label == u"Renamed"; }, 20000));
    // What ext4 cannot hold is refused before anything is asked of the daemon.
    EXPECT_EQ(Await([&](DeviceService::Done done) { service_.SetLabel(key, "ext4", u"seventeen bytes!!", done); }),
              ERROR_LABEL_TOO_LONG);
    EXPECT_EQ(DriveOfVolume(key)->label, u"Renamed");
}

TEST(DeviceServiceWithoutDaemonTest, FailsCleanlyAndLeavesTheDrivesAsTheyAre)
{
    TestApp();
    ::unsetenv("TARNWICK_DRIVES");
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/tarnwick-test-bus", 1);
    ReloadDriveTable();
    const std::vector<Drive> before = ListDrives();
    DeviceService service;
    service.Start();
    service.Refresh();
    EXPECT_EQ(
        Await([&](DeviceService::Done done) { service.Mount("/org/freedesktop/UDisks2/block_devices/sdz1", done); }),
        ERROR_NOT_READY);
    EXPECT_EQ(ListDrives().size(), before.size());
}

// The service reaches the bus on a thread of its own; a program that ends while that
// thread is still at work must not crash in its end. The window is a few milliseconds
// wide, so the program is run many times against a bus that answers.
TEST(DeviceServiceEndTest, AProgramThatEndsWhileTheBusIsStillReachedEndsCleanly)
{
    char folder[] = "/tmp/tw-bus-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    std::string missing;
    {
        test_support::PrivateBus bus;
        const bool started = bus.Start(folder, "system", missing);
        if (started) {
            ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().c_str(), 1);
            for (int run = 0; run < 60; ++run)
                ASSERT_TRUE(test_support::RunProgram({TW_START_AND_END})) << "run " << run;
        }
    }
    std::filesystem::remove_all(folder);
    TW_NEEDS(missing.empty(), missing);
}

} // namespace
