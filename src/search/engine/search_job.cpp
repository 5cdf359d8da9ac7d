/*
 * Fills a search job's query fields and starts its worker on a thread that works on the caller's
 * record by reference.
 */
#include "search/engine/search_job.h"

#include "platform/kernel/files.h"
#include "platform/kernel/shown_names.h"
#include "platform/kernel/threads.h"
#include "search/engine/search_text.h"
#include "search/engine/search_worker.h"

void PrepareSearchJob(SearchJob& job, PathList* lookIn, const std::u16string& searchText, bool searchContents)
{
    job.lookIn = lookIn;
    // Names are tested in their inside form, in which a typed "?" or ":" stands in.
    job.nameText = TypedName(NameTextOf(searchText));
    job.searchContents = searchContents;
    job.contentText = searchContents ? searchText : std::u16string();
    job.workerFinished.store(false, std::memory_order_relaxed);
    job.stopRequested.store(false, std::memory_order_relaxed);
}

void StartSearchWorker(SearchJob& job)
{
    // The lambda holds only a reference to job, so the record must outlive the worker; closing the
    // handle does not stop the thread.
    CloseHandle(BeginThread([&job] { return SearchWorker(job); }));
}
