// The search walk: depth-first over every root of the job, a matching folder listed
// before its contents, at most kMaxSearchResults hits.
#pragma once

#include <string_view>

#include "search/search_job.h"

// The thread body: lowers the texts, walks the roots in order, sets workerFinished.
unsigned SearchWorker(SearchJob& job);

// Walks one folder (no trailing backslash; "C:" is the root of drive C) and everything
// below it. A folder reached again through a link while it is being walked is not
// entered a second time, so a link to an ancestor cannot make the walk loop.
void SearchFolder(SearchJob& job, std::u16string_view folder);
