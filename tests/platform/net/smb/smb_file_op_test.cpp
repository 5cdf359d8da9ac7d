// File operations onto a share of the real smbd whose server goes away in the middle of
// a copy: whatever the user answers, no partial copy stays on the share.
#include <chrono>
#include <thread>

#include "fileops/engine/file_op_worker.h"
#include "model/path_list.h"
#include "platform/kernel/kernel_fixture.h"
#include "platform/kernel/threads.h"
#include "platform/kernel/trash.h"
#include "support/cannot_run_here.h"
#include "support/smb_server.h"

namespace {

// Brings the server back while the error question is open, as a user would before
// answering, and answers with `choice`.
class RestartingOwner : public FileOpOwner {
public:
    explicit RestartingOwner(ErrorChoice choice) : choice(choice) {}
    ErrorChoice AskError(const std::u16string&, const std::u16string&, const std::u16string&) override
    {
        ++errors;
        EXPECT_TRUE(SharedSmbServer().server.Restart());
        return choice;
    }
    ReplaceChoice AskReplace(const std::u16string&, const std::u16string&, bool&) override
    {
        return ReplaceChoice::Abort;
    }
    ErrorChoice choice;
    int errors = 0;
};

bool WaitFor(const auto& condition)
{
    for (int i = 0; i < 20000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    return condition();
}

class SmbFileOpTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        TW_NEEDS(SharedSmbServer().started, SharedSmbServer().missing);
    }
};

TEST_F(SmbFileOpTest, AnUploadCutOffByItsServerLeavesNoPartialFileWhateverTheAnswer)
{
    constexpr std::size_t size = 64u << 20;
    WriteHostFileOfSize(Host("big"), size);
    WriteHostFile(Host("small"), "small");
    const std::string share = SharedSmbServer().server.ShareFolder("pub");
    const struct {
        ErrorChoice answer;
        std::vector<std::string> left; // on the share once the operation has ended
    } cases[] = {
        {ErrorChoice::Abort, {}},
        {ErrorChoice::Skip, {"small"}},
    };
    for (const auto& c : cases) {
        // The server must go while the large file is under way; on a machine so busy that
        // the whole file went through first, the run is repeated.
        bool cutMidFile = false;
        for (int attempt = 0; attempt < 3 && !cutMidFile; ++attempt) {
            std::system(("find '" + share + "' -mindepth 1 -delete").c_str());
            auto* sources = new PathList;
            sources->Add(Win("big"));
            sources->Add(Win("small"));
            RestartingOwner owner(c.answer);
            FileOpState state;
            state.owner = &owner;
            const HANDLE worker = StartFileOpWorker(new FileOpWorkerArgs{&state, sources, u"\\\\127.0.0.1\\pub\\"});
            ASSERT_TRUE(WaitFor([&] { return state.fileBytes.load() > 0 || state.IsFinished(); }));
            SuspendThread(worker);
            // The gate closes within one chunk.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            cutMidFile = state.fileBytes.load() > 0 && state.bytesDone.load() == 0;
            if (cutMidFile)
                SharedSmbServer().server.Stop();
            ResumeThread(worker);
            ASSERT_TRUE(WaitFor([&] { return state.IsFinished(); }));
            CloseHandle(worker);
            sources->Release();
            if (!cutMidFile)
                continue;
            EXPECT_EQ(owner.errors, 1) << int(c.answer);
            EXPECT_EQ(HostNames(share), c.left) << int(c.answer);
        }
        EXPECT_TRUE(cutMidFile);
    }
}

} // namespace

namespace {

// Answers every error question with Skip and keeps what it was asked.
class SkippingOwner : public FileOpOwner {
public:
    ErrorChoice AskError(const std::u16string& problem, const std::u16string&, const std::u16string&) override
    {
        problems.push_back(problem);
        return ErrorChoice::Skip;
    }
    ReplaceChoice AskReplace(const std::u16string&, const std::u16string&, bool&) override
    {
        return ReplaceChoice::Abort;
    }
    std::vector<std::u16string> problems;
};

} // namespace

TEST_F(SmbFileOpTest, AShareHasNoTrashSoItsItemStaysWhereItIs)
{
    const std::string share = SharedSmbServer().server.ShareFolder("pub");
    WriteHostFile(share + "/kept.txt", "kept");
    const std::u16string item = u"\\\\127.0.0.1\\pub\\kept.txt";
    EXPECT_FALSE(CanMoveToTrash(item));

    auto* sources = new PathList;
    sources->Add(item);
    SkippingOwner owner;
    FileOpState state;
    state.kind = FileOpKind::Trash;
    state.owner = &owner;
    FileOpWorker(new FileOpWorkerArgs{&state, sources, {}});
    sources->Release();
    ASSERT_EQ(owner.problems.size(), 1u);
    EXPECT_EQ(owner.problems[0], u"There was a problem while trying to move this item to the Trash:");
    EXPECT_EQ(ReadHostFile(share + "/kept.txt"), "kept");
}
