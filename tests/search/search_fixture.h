// A temporary drive C: of the test's own, and a way to run one search on it to the end.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "model/path_list.h"
#include "platform/kernel/host_path.h"
#include "search/engine/search_job.h"
#include "search/engine/search_worker.h"
#include "state/app_state.h"
#include "support/temp_drives.h"

namespace search_test {

namespace fs = std::filesystem;

// A search run to its end on the test's thread; owns the hit records.
struct FinishedSearch {
    SearchJob job;

    ~FinishedSearch()
    {
        for (int i = 0; i < job.resultCount.load(); ++i)
            delete job.results[i];
        if (job.lookIn)
            job.lookIn->Release();
    }

    int Count() const { return job.resultCount.load(std::memory_order_acquire); }
    // Every hit as its full path in UTF-8, in the order found.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (int i = 0; i < Count(); ++i)
            paths.push_back(Utf16ToUtf8(job.results[i]->FullPath()));
        return paths;
    }
};

class SearchFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = fs::temp_directory_path() / ("tarnwick-search-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        UseDriveC(root);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override
    {
        // Each test works in a folder of its own, C:\<test name>.
        folderName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : folderName)
            if (c == '/')
                c = '_';
        fs::create_directories(Host(""));
    }

    // Makes `folder` drive C: of the table.
    static void UseDriveC(const fs::path& folder) { test_support::UseDriveTable("C=" + folder.string()); }

    // The host path of `relative` inside the test's folder.
    fs::path Host(const std::string& relative) const { return root / folderName / relative; }
    // Its Windows path on C:, without a trailing backslash.
    std::u16string Place(const std::string& relative = "") const
    {
        std::string path = "C:\\" + folderName;
        if (!relative.empty())
            path += "\\" + relative;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return Utf8ToUtf16(path);
    }
    std::string Windows(const std::string& relative) const { return Utf16ToUtf8(Place(relative)); }

    void MakeFile(const std::string& relative, const std::string& bytes = "")
    {
        fs::create_directories(Host(relative).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& relative) { fs::create_directories(Host(relative)); }

    // Fills the job over `roots` as a starter would.
    static void Prepare(FinishedSearch& search, const std::vector<std::u16string>& roots, const std::u16string& text,
                        bool contents)
    {
        auto* lookIn = new PathList;
        for (const std::u16string& place : roots)
            lookIn->Add(place);
        PrepareSearchJob(search.job, lookIn, text, contents);
    }

    // Runs SearchWorker on the test's thread.
    static void Run(FinishedSearch& search, const std::vector<std::u16string>& roots, const std::u16string& text,
                    bool contents)
    {
        Prepare(search, roots, text, contents);
        SearchWorker(search.job);
    }

    // Runs the worker on a thread of its own, as the window does, for a walk that might
    // not end: one still running after `limit` is stopped, and the answer is false.
    static bool RunBounded(FinishedSearch& search, const std::vector<std::u16string>& roots, const std::u16string& text,
                           std::chrono::seconds limit = std::chrono::seconds(60))
    {
        Prepare(search, roots, text, false);
        StartSearchWorker(search.job);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!search.job.workerFinished.load(std::memory_order_acquire)) {
            if (std::chrono::steady_clock::now() > deadline)
                search.job.stopRequested = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !search.job.stopRequested;
    }

    static inline fs::path root;
    std::string folderName;
};

} // namespace search_test
