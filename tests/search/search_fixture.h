// A temporary drive C: of the test's own, and a way to run one search on it to the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/app_state.h"
#include "model/path_list.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/host_path.h"
#include "search/search_job.h"
#include "search/search_worker.h"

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
        ::setenv("TARNWICK_DRIVES", ("C=" + root.string()).c_str(), 1);
        ReloadDriveTable();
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

    // Runs SearchWorker over `roots` as a starter would fill the job.
    static void Run(FinishedSearch& search, const std::vector<std::u16string>& roots, const std::u16string& text,
                    bool contents)
    {
        auto* lookIn = new PathList;
        for (const std::u16string& place : roots)
            lookIn->Add(place);
        PrepareSearchJob(search.job, lookIn, text, contents);
        SearchWorker(search.job);
    }

    static inline fs::path root;
    std::string folderName;
};

} // namespace search_test
