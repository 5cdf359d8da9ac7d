// Copies where one side or both are network paths, through the network seam.
#pragma once

#include "copy_progress.h"
#include "host_copy.h"
#include "windows_path.h"

// The same promises as CopyHostItem: chunked with progress, written under a hidden
// temporary name and renamed into place only when complete. A local symbolic link is
// copied as the file it points to, since a share cannot hold the link itself.
BOOL CopyThroughStreams(const ResolvedPath& source, const ResolvedPath& target, const HostCopyOptions& options,
                        CopyProgress& progress);
