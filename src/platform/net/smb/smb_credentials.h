// What the user told us to sign in to a server with, kept in memory for this process only:
// never written to a file or a log.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

struct SmbCredentials {
    std::u16string user;
    std::u16string domain;
    std::u16string password;
    // Kept in the desktop's secret service as well (smb_keyring.h): ticked in the question,
    // or found there.
    bool remember = false;
    bool operator==(const SmbCredentials&) const = default;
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
// Held while a server's credentials are asked for: the requests to one server ask one
// question at a time, and a request that waited here tries the answer given meanwhile
// before asking again.
std::unique_lock<std::mutex> LockSmbCredentialsQuestion(std::u16string_view server);
// Asks through the installed prompt: ERROR_SUCCESS with an answer, ERROR_CANCELLED when
// the user cancelled or the question is no longer wanted, ERROR_ACCESS_DENIED when there
// is no one to ask.
DWORD AskSmbCredentials(std::u16string_view server, bool retry, SmbCredentials& credentials);

// A worker whose requests serve a window that may close before they end (a dialog's
// check) gives its thread a flag that the window clears as it goes: from then on no
// question is asked for that thread's requests, which fail as cancelled. Without a flag
// (null, the default) the questions are always wanted.
using CredentialsWanted = std::shared_ptr<const std::atomic<bool>>;
void SetThreadCredentialsWanted(CredentialsWanted wanted);
// The calling thread's flag, for a prompt to look at again where it shows its question.
CredentialsWanted ThreadCredentialsWanted();
bool StillWanted(const CredentialsWanted& wanted);
// True the first time it is asked for `server` since the start (or the last
// ForgetSmbCredentials): the secret service is asked once per server, before the user.
bool FirstKeyringLookUp(std::u16string_view server);
// Forgets every stored answer (tests, and a user who signs out).
void ForgetSmbCredentials();
