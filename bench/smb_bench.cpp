// One network task per run, from a fresh process as the peer tool does it, so that both
// pay for connecting: `copy UNC-FILE HOST-FILE` copies a file from a share with
// CopyFileExW; `list UNC-FOLDER COUNT` lists a share folder with the folder worker,
// hand-over included, and checks that it holds COUNT items. The port is TARNWICK_SMB_PORT.
#include <QCoreApplication>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "listing/listing_workers.h"
#include "listing/type_cache.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/kernel.h"
#include "platform/net/smb/smb_backend.h"

namespace {

int Copy(const std::u16string& source, const std::string& target)
{
    std::u16string windowsTarget;
    if (!FromHostPath(target, windowsTarget) ||
        !CopyFileExW(source.c_str(), windowsTarget.c_str(), nullptr, nullptr, nullptr, 0)) {
        std::fprintf(stderr, "copy failed: error %u\n", GetLastError());
        return 1;
    }
    return 0;
}

int List(int argc, char** argv, const std::u16string& folder, int expected)
{
    QCoreApplication app(argc, argv);
    SharedTypeCache().Seed();
    bench::ListTaker taker;
    HWND window = RegisterWindow(&taker);
    StartFolderListing(folder, window, 0);
    while (!taker.list)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    UnregisterWindow(window);
    // The pattern lists "." and ".." too.
    if (taker.list->error != 0 || taker.list->GetSize() < expected) {
        std::fprintf(stderr, "listed %d items, error %d\n", taker.list->GetSize(), taker.list->error);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: smb_bench copy UNC-FILE HOST-FILE | list UNC-FOLDER COUNT\n");
        return 2;
    }
    RegisterSmbBackend();
    const std::string mode = argv[1];
    const std::u16string unc = Utf8ToUtf16(argv[2]);
    if (mode == "copy")
        return Copy(unc, argv[3]);
    return List(argc, argv, unc, std::stoi(argv[3]));
}
