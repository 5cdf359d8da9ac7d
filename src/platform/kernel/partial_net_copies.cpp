#include "partial_net_copies.h"

#include <mutex>
#include <vector>

#include "platform/net/net_seam.h"

namespace {

std::mutex lock;
std::vector<std::u16string> noted;

// The failures of a server we could not reach: worth another try later.
bool Unreachable(DWORD error)
{
    switch (error) {
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_SEM_TIMEOUT:
    case ERROR_BAD_NETPATH:
        return true;
    default:
        return false;
    }
}

} // namespace

void NotePartialNetCopy(std::u16string path)
{
    std::lock_guard guard(lock);
    noted.push_back(std::move(path));
}

void RemovePartialNetCopies()
{
    std::vector<std::u16string> trying;
    {
        std::lock_guard guard(lock);
        trying.swap(noted);
    }
    if (trying.empty())
        return;
    // Outside the lock: a server that does not answer holds up only this caller.
    const auto backend = CurrentNetBackend();
    std::vector<std::u16string> again;
    for (std::u16string& path : trying) {
        if (Unreachable(backend->DeleteFile(path)))
            again.push_back(std::move(path));
    }
    std::lock_guard guard(lock);
    noted.insert(noted.end(), std::make_move_iterator(again.begin()), std::make_move_iterator(again.end()));
}
