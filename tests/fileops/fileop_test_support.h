// Real folders, files and a scripted user for the file operation tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fileops/engine/file_op_state.h"
#include "support/host_files.h"

using test_support::ReadHostFile;
using test_support::WriteHostFile;

// Every host path has a Windows form on drive C:, whatever the machine mounts.
void UseRootDrive();
std::u16string WinPath(const std::string& hostPath);
std::string Utf8(const std::u16string& text);

// A fresh folder under the system's temporary folder, removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string host(const std::string& relative = {}) const;
    std::u16string win(const std::string& relative = {}) const;

private:
    std::string root_;
};

// Deterministic bytes, different for each seed, so that two files never compare equal
// by accident.
std::string PatternBytes(std::size_t size, unsigned seed);
void MakeFolders(const std::string& path);

// Size and checksum of a file's content, as snapshots record it.
std::string Checksum(const std::string& content);

// Every item below `root` by relative path: a file's Checksum, "<dir>" for a folder,
// "-> target" for a link, "<special>" for a pipe or device. Comparing snapshots checks that nothing is missing,
// truncated, corrupted or left over under another name.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot Snapshot(const std::string& root);
// The snapshot of a tree whose top folder (or file) appears under another name.
TreeSnapshot Rebased(const TreeSnapshot& snapshot, const std::string& prefix);

// One question the engine asked, in UTF-8 for readable assertions.
struct Question {
    std::string kind;  // "error" or "replace"
    std::string first; // "There was a problem while trying to ...:" or the replace message
    std::string path;
    std::string systemText;
};

// Answers the engine's questions from a script and records them. A question that the
// script does not expect fails the test and is answered Abort.
class ScriptedOwner : public FileOpOwner {
public:
    struct Answer {
        bool forError = true;
        int choice = 0;
        bool forAll = false;
    };
    static Answer Error(ErrorChoice choice) { return {true, static_cast<int>(choice), false}; }
    static Answer Replace(ReplaceChoice choice, bool forAll = false)
    {
        return {false, static_cast<int>(choice), forAll};
    }

    explicit ScriptedOwner(std::vector<Answer> script = {}) : script_(script.begin(), script.end()) {}

    ErrorChoice AskError(const std::u16string& problem, const std::u16string& path,
                         const std::u16string& systemText) override;
    ReplaceChoice AskReplace(const std::u16string& message, const std::u16string& path, bool& forAll) override;

    std::vector<Question> asked;
    // Runs before each answer, on the worker's thread: the place to change the file
    // system "while the operation runs".
    std::function<void(const Question&)> onQuestion;
    bool scriptUsedUp() const { return script_.empty(); }

private:
    std::deque<Answer> script_;
};

struct RunResult {
    int itemsDone = 0;
    std::uint64_t bytesDone = 0;
    bool skipAll = false;
    int replaceMemory = -1;
};

// Runs one operation to its end on the calling thread, as the worker thread would.
RunResult RunFileOp(FileOpKind kind, const std::vector<std::u16string>& sources, const std::u16string& destination,
                    FileOpOwner* owner);
