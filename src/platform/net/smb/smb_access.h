// One request to a server, with its error in Windows terms and the credentials question.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/win_types.h"
#include "smb_session.h"

// What a missing item means for the request: a file that is not there (2), or a folder
// on the way to it (3).
enum class SmbMissing { file, path };

// Runs `call` inside a session; `call` returns 0 or an errno value. When the server turns
// the guest or the last given credentials away, the user is asked for others outside the
// session and the call runs again: a wrong password asks again, Cancel gives
// ERROR_CANCELLED, and without anyone to ask the result is access denied (or the logon
// failure, when credentials were given). `path` is the UNC path the call works on.
DWORD CallServer(std::u16string_view path, SmbMissing missing, const std::function<int(SMBCCTX*)>& call);

// The Windows code for an errno value of libsmbclient, where the request does not change it.
DWORD SmbError(int error);
