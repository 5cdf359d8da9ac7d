/*
 * Keeps each server's credentials in memory, matched A-Z folded, behind one mutex that guards the
 * stored answers, the open questions, the keyring look-ups and the prompt. A request that is
 * refused takes the server's question lock, checks whether an answer arrived meanwhile, then asks
 * through the prompt and stores the answer. The prompt runs outside the shared mutex, and each
 * thread's wanted flag decides whether it may run at all.
 */
#include "smb_credentials.h"

#include <mutex>
#include <vector>

#include "platform/base/name_compare.h"

namespace {

struct Known {
    std::u16string server;
    SmbCredentials credentials;
};

// Held through unique_ptr so the mutex keeps its address when the vector grows.
struct Question {
    std::u16string server;
    std::mutex asking;
};

std::mutex lock;
std::vector<Known> known;
// Entries are never removed, so a question's mutex outlives the shared lock and stays valid for
// the returned unique_lock.
std::vector<std::unique_ptr<Question>> questions;
std::vector<std::u16string> lookedUp;
SmbCredentialPrompt prompt;
// Null by default, which StillWanted treats as wanted.
thread_local CredentialsWanted threadWanted;

} // namespace

void SetSmbCredentialPrompt(SmbCredentialPrompt newPrompt)
{
    std::lock_guard guard(lock);
    prompt = std::move(newPrompt);
}

bool FindSmbCredentials(std::u16string_view server, SmbCredentials& credentials)
{
    std::lock_guard guard(lock);
    for (const Known& entry : known) {
        if (EqualFolded(entry.server, server)) {
            credentials = entry.credentials;
            return true;
        }
    }
    return false;
}

void StoreSmbCredentials(std::u16string_view server, const SmbCredentials& credentials)
{
    std::lock_guard guard(lock);
    for (Known& entry : known) {
        if (EqualFolded(entry.server, server)) {
            entry.credentials = credentials;
            return;
        }
    }
    known.push_back({std::u16string(server), credentials});
}

std::unique_lock<std::mutex> LockSmbCredentialsQuestion(std::u16string_view server)
{
    Question* question = nullptr;
    {
        std::lock_guard guard(lock);
        for (const auto& open : questions) {
            if (EqualFolded(open->server, server))
                question = open.get();
        }
        if (!question) {
            questions.push_back(std::make_unique<Question>());
            questions.back()->server = std::u16string(server);
            question = questions.back().get();
        }
    }
    // Locked after the shared mutex is released, so a request waiting here does not block Find or
    // Store for other servers.
    return std::unique_lock(question->asking);
}

DWORD AskSmbCredentials(std::u16string_view server, bool retry, SmbCredentials& credentials)
{
    SmbCredentialPrompt ask;
    {
        std::lock_guard guard(lock);
        ask = prompt;
    }
    // The question runs without the lock: other workers keep their stored answers meanwhile.
    if (!ask)
        return ERROR_ACCESS_DENIED;
    // Checked before the prompt runs, so a closed window's thread fails as cancelled without
    // showing a question.
    if (!StillWanted(threadWanted))
        return ERROR_CANCELLED;
    return ask(server, retry, credentials) ? ERROR_SUCCESS : ERROR_CANCELLED;
}

void ForgetSmbCredentials()
{
    std::lock_guard guard(lock);
    known.clear();
    // The keyring is asked again after this; open questions are kept.
    lookedUp.clear();
}

bool FirstKeyringLookUp(std::u16string_view server)
{
    std::lock_guard guard(lock);
    for (const std::u16string& name : lookedUp) {
        if (EqualFolded(name, server))
            return false;
    }
    lookedUp.emplace_back(server);
    return true;
}

void SetThreadCredentialsWanted(CredentialsWanted wanted)
{
    threadWanted = std::move(wanted);
}

CredentialsWanted ThreadCredentialsWanted()
{
    return threadWanted;
}

bool StillWanted(const CredentialsWanted& wanted)
{
    return !wanted || wanted->load();
}
