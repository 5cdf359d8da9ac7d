// The record a search results list shares with its search worker.
//
// The worker is the only writer of results, resultCount and workerFinished. It fills a
// slot before it raises the count that covers it (release), and the window reads the
// count (acquire) and only the slots below it. workerFinished is published the same way
// after the worker's last write, and only then may the window free the records. The
// window writes nothing but stopRequested.
#pragma once

#include <atomic>
#include <string>

#include "model/path_list.h"
#include "search/engine/search_result.h"

inline constexpr int kMaxSearchResults = 1000;

struct SearchJob {
    // The query's look-in list; the list view holds a reference for the job.
    PathList* lookIn = nullptr;
    // The search text without its leading stars; lowered by the worker at its start.
    std::u16string nameText;
    bool searchContents = false;
    // The whole search text when contents are searched, else empty; lowered by the worker.
    std::u16string contentText;
    // The hits in the order found; slots at and above resultCount are not valid.
    SearchResult* results[kMaxSearchResults] = {};
    std::atomic<int> resultCount{0};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> workerFinished{false};
};

// Fills the query fields of `job` (the caller has added a reference to `lookIn` for it).
void PrepareSearchJob(SearchJob& job, PathList* lookIn, const std::u16string& searchText, bool searchContents);
// Starts SearchWorker on a thread of its own; the thread's handle is not kept.
void StartSearchWorker(SearchJob& job);
