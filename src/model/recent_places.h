// The process-wide list of recently visited places: newest first, at most ten, no two
// for the same place.
#pragma once

#include <vector>

#include "model/location.h"

inline constexpr std::size_t kMaxRecentPlaces = 10;

// Moves the place to the front, adding it if new and dropping the oldest beyond ten.
// Places are the same when kind and path are equal; paths compare exactly, because two
// names that differ only in case are two different folders here.
void RememberRecentPlace(std::vector<Location>& recent, int kind, const std::u16string& path);
