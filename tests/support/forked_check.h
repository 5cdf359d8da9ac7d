// Checks that must run where the test process itself cannot be: as a user without
// rights, or in a private mount namespace where a test may mount a small tmpfs. Each runs
// a function in a forked child of the test process (nothing from the build folder is
// executed again, so the checkout may sit in a private folder), and every GoogleTest
// failure the function records there, or a crash, fails the calling test. When the
// machine cannot give what is needed, the test says so (see cannot_run_here.h).
#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

namespace test_support {

// The user (and group) that RunWithoutRights becomes under root: nobody.
constexpr uid_t kNobody = 65534;

// Runs `check` under a user that file modes bind. As root that is nobody, in a child
// that drops every group and id; any other user runs it directly, as modes already
// deny such a user what they deny everyone (chmod 000 locks out the owner too).
// False when the check could not run.
bool RunWithoutRights(const std::function<void()>& check);

// Runs `check` in a child inside a user and mount namespace of its own, as that
// namespace's root, so that it may mount file systems that vanish with the child.
// False when the check could not run (no user namespaces here).
bool RunInPrivateMounts(const std::function<void()>& check);

// The same with a tmpfs of `size` (such as "1m") mounted at `folder` first; the folder is
// created if it is missing.
bool RunWithTmpfs(const std::string& folder, const std::string& size, const std::function<void()>& check);

// Inside RunInPrivateMounts: mounts a tmpfs of `size` at `folder`, creating the folder.
// False, with a failure recorded, when the mount fails.
bool MountTmpfs(const std::string& folder, const std::string& size);

} // namespace test_support
