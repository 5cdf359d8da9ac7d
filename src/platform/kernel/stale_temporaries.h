// Hidden temporaries that a killed process left behind.
#pragma once

#include <string>

struct HostLocation;

// Removes from a folder what a process killed between writing and renaming left there:
// items of this user under a temporary name (TemporaryName) of a process that no longer
// runs, a partly copied folder included. Everything else stays, the temporaries of a
// running process too.
void RemoveStaleTemporaries(const std::string& hostFolder);
void RemoveStaleTemporariesIn(int folder);

// The same for the folder that holds `item`, once in the life of the process for each
// folder: the first temporary this process places in a folder clears what an earlier,
// killed one left there.
void RemoveStaleTemporariesOnceBeside(const HostLocation& item);
