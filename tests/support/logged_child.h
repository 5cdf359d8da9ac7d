// Helper daemons that tests start for themselves (a private bus, a keyring, Avahi): each
// writes what it says to a log of its own and is stopped by its pid, never by name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace test_support {

// Runs `argv` with its output in `log`, `input` on its standard input and `environment`
// added to its own; -1 when it cannot start.
pid_t StartLogged(const std::vector<std::string>& argv, const std::string& log, const std::string& input = {},
                  const std::vector<std::pair<std::string, std::string>>& environment = {});

// SIGTERM, then SIGKILL when the child has not ended within two seconds.
void StopChild(pid_t pid);

// Waits up to five seconds for `text` in the log, while the process that writes it lives.
bool LogSays(const std::string& log, const std::string& text, pid_t pid);

// Waits up to five seconds for `path` to appear (a daemon's socket).
bool AppearsSoon(const std::string& path);

} // namespace test_support
