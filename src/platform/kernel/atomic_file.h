// Replacing a small file whole: settings, place lists, the layer's own config.
#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/base/win_types.h"

// Gives `hostPath` the content `bytes` in one step: a reader, or the next start after a
// crash, finds the old file or the new one, never a mix. The bytes go to a fresh hidden
// file in the same folder, created new so that nothing planted there (a link, a stale
// file) is followed or reused, flushed to disk, then renamed over the name, after which
// the folder is flushed too. Whatever was at the name, a link included, is replaced by a
// regular file of `mode` (less the umask). Sets the last error and returns FALSE on
// failure, leaving the old file and no temporary behind.
BOOL ReplaceFileAtomically(const std::string& hostPath, std::string_view bytes, mode_t mode);
