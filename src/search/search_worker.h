// The search walk: depth-first over every root of the job, a matching folder listed
// before its contents, at most kMaxSearchResults hits. Linked folders are entered, but
// each folder is searched at most once in a search, however many links lead to it, and
// folders of the kernel's pseudo file systems (proc, sysfs, ...) are not entered at all.
#pragma once

#include "search/search_job.h"

// The thread body: lowers the texts, walks the roots in order, sets workerFinished.
unsigned SearchWorker(SearchJob& job);
