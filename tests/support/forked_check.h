// Checks that must run where the test process itself cannot be: as a user without
// rights, or in a private mount namespace where a test may mount a small tmpfs. Each runs
// a function in a forked child of the test process (nothing from the build folder is
// executed again, so the checkout may sit in a private folder), and every GoogleTest
// failure the function records there, or a crash, fails the calling test. When the
// machine cannot give what is needed, the test says so (see cannot_run_here.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test_support {

// The user (and group) that RunWithoutRights becomes under root: nobody.
constexpr uid_t kNobody = 65534;

// Runs `check` in a plain forked child, for settings that a library reads once per
// process (such as the D-Bus system bus address) and that the check must set itself.
bool RunInChild(const std::function<void()>& check);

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

// Runs `check` in a child that is the machine's root in a mount namespace of its own,
// where block devices may be mounted (the root of a user namespace may not mount them).
// False when the check could not run (not root).
bool RunAsRootInPrivateMounts(const std::function<void()>& check);

// Moves the calling thread, and the threads it starts from now on, into a mount
// namespace of its own where it may mount block devices; for window tests, which
// cannot fork. Empty on success, otherwise what is missing (see cannot_run_here.h).
std::string EnterRootPrivateMounts();

// What this machine lacks for MountExt4Image (root, e2fsprogs, mount, loop devices);
// empty when nothing.
std::string LoopImagesMissing();
// Inside a private mount namespace as root: makes an ext4 image file of a few megabytes
// labelled `label` and mounts it through a loop device at `folder`, creating the folder.
// False, with a failure recorded, when that fails.
bool MountExt4Image(const std::string& image, const std::string& folder, const std::string& label);

// Runs a program found on PATH with its arguments, without a shell; its standard output,
// or nothing when it could not run or failed.
bool RunProgram(const std::vector<std::string>& command, std::string* output = nullptr);

// Inside RunInPrivateMounts: mounts a tmpfs of `size` at `folder`, creating the folder.
// False, with a failure recorded, when the mount fails.
bool MountTmpfs(const std::string& folder, const std::string& size);

} // namespace test_support
