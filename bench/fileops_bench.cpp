// Runs one file operation through FileOpWorker, as a progress window would, for
// bench/fileops.sh to time against cp, mv and rm. Nothing may be asked: a question is
// printed and answered Abort, and the run fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileops/engine/file_op_worker.h"
#include "model/path_list.h"
#include "platform/kernel/host_path.h"

#include "bench_support.h"

namespace {

// Runs one copy, move or delete through FileOpWorker on host paths mapped to drive paths, with
// NoQuestions as the owner. NoQuestions answers any error or replace question by printing it,
// setting asked and returning Abort. main builds a PathList of sources and a FileOpState naming
// the kind and owner, then calls the worker directly, so the operation has finished when it
// returns. The run counts as complete only when nothing was asked and itemsDone equals the number
// of sources. For example, three sources need itemsDone to reach 3, or the exit status is 1.
class NoQuestions : public FileOpOwner {
public:
    bool asked = false;
    ErrorChoice AskError(const std::u16string& problem, const std::u16string& path,
                         const std::u16string& systemText) override
    {
        asked = true;
        std::fprintf(stderr, "%s %s %s", Utf16ToUtf8(problem).c_str(), Utf16ToUtf8(path).c_str(),
                     Utf16ToUtf8(systemText).c_str());
        return ErrorChoice::Abort;
    }
    ReplaceChoice AskReplace(const std::u16string& message, const std::u16string& path, bool&) override
    {
        asked = true;
        std::fprintf(stderr, "%s %s\n", Utf16ToUtf8(message).c_str(), Utf16ToUtf8(path).c_str());
        return ReplaceChoice::Abort;
    }
};

bool Windows(const char* host, std::u16string& path)
{
    if (FromHostPath(host, path))
        return true;
    std::fprintf(stderr, "%s is on no drive\n", host);
    return false;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: fileops_bench copy|move DEST SOURCE... | delete SOURCE... | make-tree ROOT FILES SIZE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "make-tree") == 0)
        return bench::MakeTree(argv[2], std::atoi(argv[3]), std::atoi(argv[4])) ? 0 : 1;
    if (argc < 3)
        return Usage();
    FileOpKind kind;
    // first is the argv index of the first source. For copy and move, argv[2] is the destination,
    // so "copy D A B" takes A and B from argv[3] and argv[4]. For delete, argv[2] is already a
    // source.
    int first = 3;
    if (std::strcmp(argv[1], "copy") == 0)
        kind = FileOpKind::Copy;
    else if (std::strcmp(argv[1], "move") == 0)
        kind = FileOpKind::Move;
    else if (std::strcmp(argv[1], "delete") == 0)
        kind = FileOpKind::Delete, first = 2;
    else
        return Usage();

    std::u16string destination;
    if (kind != FileOpKind::Delete) {
        if (!Windows(argv[2], destination))
            return 1;
        destination += u'\\';
    }
    auto* sources = new PathList;
    for (int i = first; i < argc; ++i) {
        std::u16string source;
        if (!Windows(argv[i], source))
            return 1;
        sources->Add(source);
    }
    NoQuestions owner;
    FileOpState state;
    state.kind = kind;
    state.owner = &owner;
    FileOpWorker(new FileOpWorkerArgs{&state, sources, destination});
    // Any question fails the run, even if every item was later counted as done.
    const bool complete = !owner.asked && state.itemsDone.load() == sources->GetSize();
    // The list is let go through Release, after its size has been read above.
    sources->Release();
    return complete ? 0 : 1;
}
