// A file browser on the offscreen platform over a temporary drive C:, with a stand-in
// frame that records what the browser tells it.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "browser/file_browser.h"
#include "state/app_state.h"
#include "support/temp_drives.h"
#include "support/test_app.h"

namespace browser_test {

namespace fs = std::filesystem;
using test_support::PumpUntil;

// Records what a browser tells its frame.
class FrameRecorder : public BrowserFrame {
public:
    void Navigated(LocationKind kind, const std::u16string& path) override { navigations.emplace_back(kind, path); }
    void SetTitle(const std::u16string& title) override { titles.push_back(title); }
    void ShowEdit(int controlId) override { showRequests.push_back(controlId); }
    void CloseSoon() override { ++closeRequests; }

    std::vector<std::u16string> titles;
    std::vector<Location> navigations;
    int closeRequests = 0;
    std::vector<int> showRequests;
};

class BrowserFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = test_support::UseTempDrives("browser", {{'C', "c"}});
        test_support::TestApp();
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override
    {
        appState.showHiddenFiles = false;
        appState.openInNewWindow = false;
        appState.viewMode = ViewMode::Icons;
        appState.recentLocations.clear();
        browser = std::make_unique<CFileBrowser>(&frame);
        browser->resize(640, 480);
        browser->show();
    }

    // Navigates and waits for the listing to be shown.
    void Show(const std::u16string& path, LocationKind kind = LocationKind::Folder)
    {
        browser->Navigate(path, kind, false);
        ASSERT_TRUE(PumpUntil([&] { return !browser->loading; }));
    }
    void WaitShown()
    {
        ASSERT_TRUE(PumpUntil([&] { return !browser->loading; }));
    }

    // A folder on C: with the given files (names ending in / are folders).
    static std::u16string MakeFolder(const std::string& name, const std::vector<std::string>& entries)
    {
        fs::create_directories(root / "c" / name);
        for (const std::string& entry : entries) {
            if (entry.ends_with('/'))
                fs::create_directories(root / "c" / name / entry);
            else
                std::ofstream(root / "c" / name / entry) << entry;
        }
        return u"C:\\" + std::u16string(name.begin(), name.end()) + u"\\";
    }

    std::u16string RowName(int row) const { return (*browser->fileList)[row].name; }

    // From here on, items asked to open in a new window open in a new browser of the
    // returned list, which lives until ForgetNewWindows.
    static std::vector<std::unique_ptr<CFileBrowser>>& RecordNewWindows()
    {
        static std::vector<std::unique_ptr<CFileBrowser>> opened;
        opened.clear();
        CFileBrowser::SetNewWindowOpener([]() -> CFileBrowser* {
            opened.push_back(std::make_unique<CFileBrowser>());
            return opened.back().get();
        });
        return opened;
    }
    static void ForgetNewWindows(std::vector<std::unique_ptr<CFileBrowser>>& opened)
    {
        CFileBrowser::SetNewWindowOpener(nullptr);
        for (auto& window : opened)
            PumpUntil([&] { return !window->loading; });
        opened.clear();
    }

    static inline fs::path root;
    FrameRecorder frame;
    std::unique_ptr<CFileBrowser> browser;
};

} // namespace browser_test
