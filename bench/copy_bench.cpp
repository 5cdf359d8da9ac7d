// Copies with the kernel layer as the file operations do: one file with CopyFileExW, or a
// tree walked with FindFirstFileW/FindNextFileW, CreateDirectoryW and CopyFileExW.
// bench/copy.sh times it against cp on the same data.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/host_path.h"
#include "platform/kernel/kernel.h"

#include "bench_support.h"

namespace {

// Copies one file, or a whole folder tree, through the kernel layer's Windows-style calls, after
// mapping the host paths given on the command line onto drive paths. CopyTree makes the target
// folder first, then walks the source folder. It recurses into each subfolder and hands each file
// to CopyFileExW, stopping at the first failure. KeepGoing is the progress callback, and it
// answers every report with PROGRESS_CONTINUE. main can also write a test tree through
// bench::MakeTree, and exits 0 on success, 1 on failure and 2 on bad usage.
DWORD KeepGoing(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE, void*)
{
    return PROGRESS_CONTINUE;
}

bool CopyTree(const std::u16string& source, const std::u16string& target)
{
    // A target folder that cannot be made returns false before any source entry is read.
    if (!CreateDirectoryW(target.c_str(), nullptr))
        return false;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((source + u"\\*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::u16string name = entry.cFileName;
        // Without this skip the walk would recurse into the folder itself and its parent.
        if (name == u"." || name == u"..")
            continue;
        const std::u16string from = source + u"\\" + name, to = target + u"\\" + name;
        // ok is replaced for each entry, and the loop condition stops at the first false. An
        // exhausted search ends the loop with ok still true.
        ok = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                 ? CopyTree(from, to)
                 : CopyFileExW(from.c_str(), to.c_str(), KeepGoing, nullptr, nullptr,
                               COPY_FILE_ALLOW_DECRYPTED_DESTINATION);
    } while (ok && FindNextFileW(find, &entry));
    FindClose(find);
    return ok;
}

std::u16string Windows(const char* host)
{
    std::u16string path;
    // On failure the message is printed and the copy is still attempted with whatever path holds.
    if (!FromHostPath(host, path))
        std::fprintf(stderr, "%s is on no drive\n", host);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    // Checked first because make-tree takes five arguments, not four.
    if (argc == 5 && std::strcmp(argv[1], "make-tree") == 0)
        return bench::MakeTree(argv[2], std::atoi(argv[3]), std::atoi(argv[4])) ? 0 : 1;
    if (argc != 4 || (std::strcmp(argv[1], "file") != 0 && std::strcmp(argv[1], "tree") != 0)) {
        std::fprintf(stderr, "usage: copy_bench file|tree SOURCE TARGET | make-tree ROOT FILES SIZE\n");
        return 2;
    }
    const std::u16string source = Windows(argv[2]), target = Windows(argv[3]);
    const bool ok = std::strcmp(argv[1], "file") == 0
                        ? CopyFileExW(source.c_str(), target.c_str(), KeepGoing, nullptr, nullptr, 0) != FALSE
                        : CopyTree(source, target);
    if (!ok)
        std::fprintf(stderr, "copy failed: error %u\n", GetLastError());
    return ok ? 0 : 1;
}
