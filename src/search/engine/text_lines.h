// The lines that the content test reads from a file, the way a text-mode line reader
// with a 128-character buffer delivers them.
//
// Each byte is one character (no decoding); CR LF ends a line like LF; a byte 0x1A ends
// the file. A line is read in pieces of 128 characters; a NUL cuts the line short where
// it stands and the rest of its piece is dropped, reading going on after that piece; a
// line that reads as empty because it starts with a NUL ends the reading.
#pragma once

#include <cstddef>

// Rewrites `data` in place into those lines, each followed by '\n' (the last one
// possibly not), and returns the length of the result. A text without '\n' occurs in the
// result exactly when it occurs within one of the lines.
std::size_t ToTextLines(unsigned char* data, std::size_t size);
