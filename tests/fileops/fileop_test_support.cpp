/*
 * Support for the file operation tests: it maps host paths to Windows paths through the drive
 * table, makes scratch folders, writes repeatable content, records trees as snapshots and runs the
 * engine with a scripted user. UseRootDrive has to run before WinPath or ScratchFolder::win, so
 * that every host path has a form on drive C:. ScriptedOwner takes answers from the front of its
 * script, one per question, and records each question in `asked`. RunFileOp builds the source
 * list, runs the worker to its end on the calling thread and copies out its counters.
 */
#include "fileop_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fileops/engine/file_op_worker.h"
#include "model/path_list.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/host_path.h"

namespace fs = std::filesystem;

void UseRootDrive()
{
    setenv("TARNWICK_DRIVES", "C=/", 1);
    // Reloading makes the new mapping count even when the table was read before.
    ReloadDriveTable();
}

std::u16string WinPath(const std::string& hostPath)
{
    std::u16string windows;
    // A path with no Windows form fails the test and gives an empty string.
    EXPECT_TRUE(FromHostPath(hostPath, windows)) << hostPath;
    return windows;
}

std::string Utf8(const std::u16string& text)
{
    return Utf16ToUtf8(text);
}

ScratchFolder::ScratchFolder()
{
    // mkdtemp replaces the XXXXXX in place, so `pattern` then holds the created folder's path.
    std::string pattern = (fs::temp_directory_path() / "tarnwick-fileops-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    root_ = pattern;
    // mkdtemp makes the folder readable only by its owner; this widens it to 0755.
    fs::permissions(root_, fs::perms(0755));
}

ScratchFolder::~ScratchFolder()
{
    // Tests leave read-only and locked folders behind; open them up so that all goes.
    std::error_code error;
    // Errors go into `error` instead of throwing, so the destructor never throws, and folders that
    // cannot be read are skipped.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Links are left alone, because setting permissions through one would change its target,
        // which may lie outside the scratch folder.
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(root_, error);
}

std::string ScratchFolder::host(const std::string& relative) const
{
    // An empty relative path gives the root itself, with no trailing slash.
    return relative.empty() ? root_ : root_ + "/" + relative;
}

std::u16string ScratchFolder::win(const std::string& relative) const
{
    return WinPath(host(relative));
}

std::string PatternBytes(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    // Each byte is the low 8 bits of a xorshift state that starts from the seed, so each seed
    // gives its own sequence.
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<char>(x);
    }
    return bytes;
}

void MakeFolders(const std::string& path)
{
    fs::create_directories(path);
}

std::string Checksum(const std::string& content)
{
    // FNV-1a over the bytes, with the size: enough to tell any two test files apart.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : content) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[48];
    // The buffer holds the decimal size, the text and 16 hex digits of the hash.
    std::snprintf(text, sizeof text, "%zu bytes #%016llx", content.size(), static_cast<unsigned long long>(hash));
    return text;
}

TreeSnapshot Snapshot(const std::string& root)
{
    TreeSnapshot snapshot;
    std::error_code error;
    const auto describe = [](const fs::directory_entry& entry) {
        // A link is tested first, so its target is recorded as text and is never read or followed.
        if (entry.is_symlink())
            return "-> " + fs::read_symlink(entry.path()).string();
        if (entry.is_directory())
            return std::string("<dir>");
        if (!entry.is_regular_file())
            return std::string("<special>"); // reading a pipe would wait for a writer
        return Checksum(ReadHostFile(entry.path().string()));
    };
    // A root that is a file or a link is recorded alone under the key "", and a missing root gives
    // an empty snapshot.
    if (!fs::is_directory(fs::symlink_status(root))) {
        if (fs::exists(fs::symlink_status(root)))
            snapshot[""] = describe(fs::directory_entry(root));
        return snapshot;
    }
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error))
        snapshot[it->path().lexically_relative(root).string()] = describe(*it);
    return snapshot;
}

TreeSnapshot Rebased(const TreeSnapshot& snapshot, const std::string& prefix)
{
    TreeSnapshot rebased;
    for (const auto& [path, content] : snapshot)
        rebased[path.empty() ? prefix : prefix + "/" + path] = content;
    return rebased;
}

ErrorChoice ScriptedOwner::AskError(const std::u16string& problem, const std::u16string& path,
                                    const std::u16string& systemText)
{
    asked.push_back({"error", Utf8(problem), Utf8(path), Utf8(systemText)});
    // The hook runs before the script is checked, so it runs even for a question that fails the
    // test.
    if (onQuestion)
        onQuestion(asked.back());
    // A replace answer at the front counts as unexpected here and stays in the script.
    if (script_.empty() || !script_.front().forError) {
        ADD_FAILURE() << "unexpected error question: " << asked.back().first << " " << asked.back().path << " "
                      << asked.back().systemText;
        return ErrorChoice::Abort;
    }
    const Answer answer = script_.front();
    script_.pop_front();
    return static_cast<ErrorChoice>(answer.choice);
}

ReplaceChoice ScriptedOwner::AskReplace(const std::u16string& message, const std::u16string& path, bool& forAll)
{
    asked.push_back({"replace", Utf8(message), Utf8(path), {}});
    if (onQuestion)
        onQuestion(asked.back());
    if (script_.empty() || script_.front().forError) {
        ADD_FAILURE() << "unexpected replace question: " << asked.back().first << " " << asked.back().path;
        return ReplaceChoice::Abort;
    }
    const Answer answer = script_.front();
    script_.pop_front();
    // forAll is written only when a scripted answer is used.
    forAll = answer.forAll;
    return static_cast<ReplaceChoice>(answer.choice);
}

RunResult RunFileOp(FileOpKind kind, const std::vector<std::u16string>& sources, const std::u16string& destination,
                    FileOpOwner* owner)
{
    auto* list = new PathList;
    for (const auto& source : sources)
        list->Add(source);
    FileOpState state;
    state.kind = kind;
    state.owner = owner;
    // The worker runs to its end here, so the state can be read right after it returns.
    FileOpWorker(new FileOpWorkerArgs{&state, list, destination});
    EXPECT_TRUE(state.IsFinished());
    RunResult result{state.itemsDone.load(), state.bytesDone.load(), state.skipAll.load(), state.replaceMemory.load()};
    list->Release();
    return result;
}
