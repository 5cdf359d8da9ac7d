// The "Look in:" text of the search dialog: places separated by vertical bars.
#pragma once

#include <string>
#include <vector>

// The places of the text in order. Empty pieces never count (leading, trailing and
// repeated bars are skipped); trailing backslashes are removed from each piece, but
// blanks are kept, so a piece is searched exactly as written.
std::vector<std::u16string> SplitLookInText(const std::u16string& text);

// The places joined by bars, as the dialog shows them.
std::u16string JoinLookInText(const std::vector<std::u16string>& places);

// Every drive letter in use, "A:|C:|D:", from A upwards.
std::u16string AllDrivesLookInText();
