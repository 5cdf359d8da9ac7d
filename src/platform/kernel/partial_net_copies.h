// Partial copies on shares that could not be removed when their copy failed.
//
// A copy onto a share writes under a hidden temporary name and removes it when the copy
// fails. When the failure is the server going away, that removal fails too, and the
// partial file would stay on the share for good. Such names are kept here, and each
// file operation tries them again when the user answers its error question and when it
// ends, by which time the server is often back.
#pragma once

#include <string>

// Notes the temporary `path` (\\server\share\...) of a failed copy for a later removal.
void NotePartialNetCopy(std::u16string path);
// Removes every noted partial copy that the server lets us remove now; the ones it
// cannot reach stay noted, the ones it refuses or no longer has are forgotten.
void RemovePartialNetCopies();
