// A user-interface thread with one window that receives listings, over temporary drives:
// C: and X: (labelled Backup) are folders of the test's own, so nothing depends on the
// machine's mounts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "listing/listing_sink.h"
#include "model/file_list.h"
#include "platform/ui/app_messages.h"
#include "platform/ui/owned_hand_over.h"
#include "state/app_state.h"
#include "support/temp_drives.h"
#include "support/test_app.h"

namespace listing_test {

namespace fs = std::filesystem;

// Takes every list it is sent, or refuses them all when `accept` is off.
class Receiver : public MessageTarget {
public:
    struct Result {
        UINT message;
        WPARAM tag;
        std::unique_ptr<FileList> list;
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ++received;
        if (!accept)
            return 0;
        results.push_back({message, wParam, std::unique_ptr<FileList>(ParamPointer<FileList>(lParam))});
        return 1;
    }

    bool accept = true;
    int received = 0;
    std::vector<Result> results;
};

class ListingFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = test_support::UseTempDrives("listing", {{'C', "c"}, {'X', "x", "Backup"}});
        test_support::TestApp();
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override
    {
        appState.showHiddenFiles = false;
        appState.sizesInBytes = false;
        appState.showExtensionAsType = false;
        window = RegisterWindow(&receiver);
    }
    void TearDown() override { UnregisterWindow(window); }

    // Results go to `to` (the receiver's window unless given) as they go to every window.
    ListingSink ToWindow(WPARAM tag, HWND to = nullptr)
    {
        return SendOwnedTo<FileList>(to ? to : window, WM_LISTING_RESULT, tag);
    }

    // Runs the user-interface side until `count` results have reached the receiver.
    void PumpUntilReceived(int count)
    {
        ASSERT_TRUE(test_support::PumpUntil([&] { return receiver.received >= count; }));
    }

    // A fresh folder for the test, as a host path and as the place's path on C:.
    fs::path MakeFolder(const std::string& name)
    {
        fs::create_directories(root / "c" / name);
        return root / "c" / name;
    }
    static std::u16string PlaceOf(const std::string& name)
    {
        return u"C:\\" + std::u16string(name.begin(), name.end()) + u"\\";
    }

    static inline fs::path root;
    Receiver receiver;
    HWND window = nullptr;
};

} // namespace listing_test
