// The layer's own config file, $XDG_CONFIG_HOME/tarnwick/drives (~/.config/tarnwick when
// that is unset): drive labels set with SetVolumeLabelW, which override the others. It
// never mixes with the program's settings files.
//
// One entry per line, "kind<TAB>key<TAB>value", with tab, newline and backslash escaped.
// Lines of kinds this code does not know are kept as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive.h"

// Gives each drive the label stored for its folder, if any.
void ApplyStoredLabels(std::vector<Drive>& drives);
// Stores `label` for the drive on `hostRoot`, replacing the one stored before; false when
// the file cannot be written.
bool StoreLabel(const std::string& hostRoot, std::string_view label);
