// Names that a killed process leaves behind, for the tests of what sweeps them away.
#pragma once

#include <string>

#include <sys/types.h>

namespace test_support {

// The id of a child that has already ended: no process runs under it (until the
// system reuses it, which takes a full turn of the id space).
pid_t EndedProcessId();

// The hidden name a writer with process id `process` gives its `count`-th temporary.
std::string TemporaryNameOf(pid_t process, unsigned count);

} // namespace test_support
