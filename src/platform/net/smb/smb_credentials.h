// What the user told us to sign in to a server with, kept in memory for this process only:
// never written to a file or a log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

struct SmbCredentials {
    std::u16string user;
    std::u16string domain;
    std::u16string password;
};

// Asks the user for the credentials of `server`; false when the user cancels. `retry` is
// set when the last answer for this server was refused. Called on the worker thread that
// needs the answer, which waits while the question is open.
using SmbCredentialPrompt = std::function<bool(std::u16string_view server, bool retry, SmbCredentials& credentials)>;

// Installs the prompt; without one a server that refuses a guest fails with access denied.
void SetSmbCredentialPrompt(SmbCredentialPrompt prompt);

// The credentials given for `server` (compared A-Z folded); false when there are none,
// which means the guest account.
bool FindSmbCredentials(std::u16string_view server, SmbCredentials& credentials);
void StoreSmbCredentials(std::u16string_view server, const SmbCredentials& credentials);
// Asks through the installed prompt: ERROR_SUCCESS with an answer, ERROR_CANCELLED when
// the user cancelled, ERROR_ACCESS_DENIED when there is no one to ask.
DWORD AskSmbCredentials(std::u16string_view server, bool retry, SmbCredentials& credentials);
// Forgets every stored answer (tests, and a user who signs out).
void ForgetSmbCredentials();
