// Passwords the user asked us to remember, kept in the desktop's secret service (the
// freedesktop Secret Service over D-Bus, through libsecret), never in our own files.
//
// The service is optional: without one (no session bus, no keyring daemon) nothing is
// remembered and nothing is found, and the program asks as it always did. Every call
// gives up after smbKeyringTimeoutMs, so a service that never answers (or waits on an
// unlock prompt nobody sees) holds a request up no longer than a silent server would.
#pragma once

#include <string_view>

#include "smb_credentials.h"

inline constexpr int smbKeyringTimeoutMs = 10000;

// The credentials remembered for `server` (A-Z folded); false when there are none.
bool FindRememberedSmbCredentials(std::u16string_view server, SmbCredentials& credentials);
// Keeps `credentials` for `server` in place of any remembered before; false when the
// service did not take them.
bool RememberSmbCredentials(std::u16string_view server, const SmbCredentials& credentials);
// Removes what is remembered for `server`.
void ForgetRememberedSmbCredentials(std::u16string_view server);
