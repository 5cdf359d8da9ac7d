// A private X server (Xvfb) for the window tests that need what the offscreen platform
// cannot give: the desktop's clipboard shared with other programs.
#pragma once

namespace test_support {

// Starts Xvfb on a free display once per process, points DISPLAY at it and has the
// application object made next use it. The server is ended, by its id, when the process
// ends. False when Xvfb is missing or does not answer; the caller then ends its test
// with TW_NEEDS.
bool UsePrivateXServer();

} // namespace test_support
