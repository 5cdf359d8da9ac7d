// Browser windows on the offscreen platform over a temporary drive C:, for the frame,
// address bar and folder tree tests.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frame/file_manager.h"
#include "app/frame/frame_services.h"
#include "browser/file_browser.h"
#include "state/app_state.h"
#include "support/temp_drives.h"
#include "support/test_app.h"

namespace frame_test {

namespace fs = std::filesystem;
using test_support::PumpUntil;

class FrameFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = test_support::UseTempDrives("frame", {{'C', "c"}, {'D', "d"}});
        // Drive roots have no "." entries, so an empty one fails to list; ours never is.
        std::ofstream(root / "c" / "readme.txt") << "drive C";
        std::ofstream(root / "d" / "readme.txt") << "drive D";
        test_support::TestApp();
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override
    {
        ResetSettings(appState);
        appState.recentLocations.clear();
        appState.bookmarkList.clear();
    }

    void TearDown() override
    {
        for (const QPointer<CFileManager>& window : windows)
            if (window)
                window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        frameServices() = {};
    }

    // A new window showing `place` once its listing is in.
    CFileManager* OpenWindow(const std::u16string& place = u"Computer")
    {
        CFileManager* window = CFileManager::OpenNewWindow();
        windows.push_back(window);
        window->OpenTypedPlace(place);
        WaitShown(window);
        return window;
    }

    void Show(CFileManager* window, const std::u16string& typed)
    {
        window->OpenTypedPlace(typed);
        WaitShown(window);
    }

    static void WaitShown(CFileManager* window)
    {
        ASSERT_TRUE(PumpUntil([window] { return !window->fileBrowser->loading; }));
    }

    // Folders (and files, for names without a trailing slash) under drive C:.
    static void MakeTree(const std::vector<std::string>& entries)
    {
        for (const std::string& entry : entries) {
            if (entry.ends_with('/'))
                fs::create_directories(root / "c" / entry);
            else
                std::ofstream(root / "c" / entry) << entry;
        }
    }

    static inline fs::path root;
    std::vector<QPointer<CFileManager>> windows;
};

} // namespace frame_test
