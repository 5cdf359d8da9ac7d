// Network paths reach the registered backend through every call, fail plainly while
// there is none, and no name a server sends can name anything outside its folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel_fixture.h"
#include "platform/kernel/folder_handle.h"
#include "platform/kernel/host_path.h"
#include "platform/net/net_seam.h"

namespace {

// What a listing of \\loop\share\ gives, in its order; empty when it cannot be listed.
std::vector<std::u16string> ShareNames()
{
    // Returns names in the order the listing gives them, "." and ".." included.
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(u"\\\\loop\\share\\*.*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    // do/while, because FindFirstFileW has already filled data with the first entry.
    do
        names.push_back(data.cFileName);
    while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

// A share \\loop\share\ served from a host folder: a real backend over the local file
// system, standing where the SMB backend will.
class FolderShare : public NetBackend {
public:
    explicit FolderShare(std::string folder) : folder(std::move(folder)) {}

    // Each entry is described by GetEntry on the joined path, so a listing and a single lookup
    // report the same fields.
    DWORD ListFolder(std::u16string_view path, std::vector<NetEntry>& entries) override
    {
        DIR* dir = ::opendir(Host(path).c_str());
        if (!dir)
            return ERROR_PATH_NOT_FOUND;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            NetEntry item;
            GetEntry(std::u16string(path) + u"\\" + Utf8ToUtf16(name), item);
            entries.push_back(item);
        }
        ::closedir(dir);
        return ERROR_SUCCESS;
    }
    DWORD GetEntry(std::u16string_view path, NetEntry& entry) override
    {
        struct stat item {};
        if (::stat(Host(path).c_str(), &item) != 0)
            return ERROR_FILE_NOT_FOUND;
        // The name is the text after the last backslash. With no backslash, npos + 1 wraps to 0
        // and the whole path is the name.
        entry.name = std::u16string(path.substr(path.find_last_of(u'\\') + 1));
        // Anything that is not a folder is reported as a normal file, and only regular files
        // report a size.
        entry.attributes = S_ISDIR(item.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        entry.size = S_ISREG(item.st_mode) ? static_cast<ULONGLONG>(item.st_size) : 0;
        entry.lastWriteTime = FileTimeFromUnix(item.st_mtim.tv_sec, item.st_mtim.tv_nsec);
        return ERROR_SUCCESS;
    }
    DWORD SetLastWriteTime(std::u16string_view path, const FILETIME& lastWrite) override
    {
        // FILETIME counts 100 ns ticks, so subtracting the Unix epoch's FILETIME leaves ticks
        // since 1970. For example, 1300000000 s is 13000000000000000 ticks, which splits into
        // 1300000000 s and 0 ns below.
        const ULONGLONG unixTicks = FileTimeToU64(lastWrite) - FileTimeToU64(FileTimeFromUnix(0, 0));
        // UTIME_OMIT leaves the access time as it is; only the modification time is set.
        const struct timespec times[2] = {{0, UTIME_OMIT},
                                          {time_t(unixTicks / 10000000), long(unixTicks % 10000000) * 100}};
        return ::utimensat(AT_FDCWD, Host(path).c_str(), times, 0) == 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    }
    DWORD SetReadOnly(std::u16string_view, bool) override { return ERROR_NOT_SUPPORTED; }
    DWORD CreateFolder(std::u16string_view path) override
    {
        // Any mkdir failure is reported as ERROR_ALREADY_EXISTS, whatever its cause.
        return ::mkdir(Host(path).c_str(), 0777) == 0 ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
    }
    DWORD RemoveFolder(std::u16string_view path) override
    {
        return ::rmdir(Host(path).c_str()) == 0 ? ERROR_SUCCESS : ERROR_DIR_NOT_EMPTY;
    }
    DWORD DeleteFile(std::u16string_view path) override
    {
        return ::unlink(Host(path).c_str()) == 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    }
    DWORD Rename(std::u16string_view from, std::u16string_view to, bool replace) override
    {
        // RENAME_NOREPLACE makes renameat2 fail with EEXIST when the target exists, which maps to
        // ERROR_ALREADY_EXISTS. Every other failure reads as ERROR_FILE_NOT_FOUND.
        const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
        if (::renameat2(AT_FDCWD, Host(from).c_str(), AT_FDCWD, Host(to).c_str(), flags) == 0)
            return ERROR_SUCCESS;
        return errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_FILE_NOT_FOUND;
    }
    DWORD OpenFile(std::u16string_view path, DWORD access, DWORD disposition, std::unique_ptr<NetFile>& file) override
    {
        // Write access opens write-only and creates the file exclusively only for CREATE_NEW. Any
        // other disposition needs the file to exist. O_EXCL yields EEXIST, which becomes the
        // ERROR_FILE_EXISTS the fail-if-exists copy expects.
        const int flags =
            (access & GENERIC_WRITE) ? O_WRONLY | (disposition == CREATE_NEW ? O_CREAT | O_EXCL : 0) : O_RDONLY;
        const int fd = ::open(Host(path).c_str(), flags, 0644);
        if (fd < 0)
            return errno == EEXIST ? ERROR_FILE_EXISTS : ERROR_FILE_NOT_FOUND;
        // FdFile takes the descriptor and closes it when destroyed.
        file = std::make_unique<FdFile>(fd);
        return ERROR_SUCCESS;
    }
    DWORD GetDiskSpace(std::u16string_view, ULONGLONG& freeToCaller, ULONGLONG& total, ULONGLONG& totalFree) override
    {
        // Fixed figures, not the host's free space.
        freeToCaller = totalFree = 1;
        total = 2;
        return ERROR_SUCCESS;
    }
    DWORD GetVolumeInfo(std::u16string_view, std::u16string& label, std::u16string& fileSystem) override
    {
        label = u"share";
        fileSystem = u"loop";
        return ERROR_SUCCESS;
    }

private:
    // An open host descriptor behind a network file handle.
    class FdFile final : public NetFile {
    public:
        explicit FdFile(int fd) : fd(fd) {}
        ~FdFile() override { ::close(fd); }
        DWORD Read(void* buffer, std::size_t size, std::size_t& read) override
        {
            const ssize_t got = ::read(fd, buffer, size);
            // End of file gives 0 bytes read with success. A read error gives 0 bytes with
            // ERROR_GEN_FAILURE.
            read = got > 0 ? static_cast<std::size_t>(got) : 0;
            return got < 0 ? ERROR_GEN_FAILURE : ERROR_SUCCESS;
        }
        DWORD Write(const void* buffer, std::size_t size, std::size_t& written) override
        {
            const ssize_t put = ::write(fd, buffer, size);
            written = put > 0 ? static_cast<std::size_t>(put) : 0;
            // Any write error is reported as ERROR_DISK_FULL.
            return put < 0 ? ERROR_DISK_FULL : ERROR_SUCCESS;
        }

    private:
        int fd;
    };

    std::string Host(std::u16string_view path) const
    {
        // The share prefix is removed by its length alone, so every path must start with it; a
        // shorter path makes substr throw. For example, \\loop\share\tree\a becomes folder +
        // "/tree/a", and the share root itself becomes folder + "/".
        std::string host = folder + "/" + Utf16ToUtf8(path.substr(std::u16string_view(u"\\\\loop\\share\\").size()));
        for (char& c : host)
            if (c == '\\')
                c = '/';
        return host;
    }

    // The host folder that stands for \\loop\share\.
    std::string folder;
};

// The same share from a server that sends, besides the real entries, names that would
// leave the folder once joined to a path.
class ServerWithPathNames final : public FolderShare {
public:
    using FolderShare::FolderShare;
    // None of these is a single plain name: they hold separators, dot names, an empty name and an
    // embedded NUL. The count 5 keeps the NUL, which construction from a bare pointer would stop
    // at.
    static inline const std::u16string names[] = {
        u"..\\..\\escaped", u"../escaped", u"sub/escaped", u"..", u".", u"", std::u16string(u"nul\0x", 5)};

    DWORD ListFolder(std::u16string_view path, std::vector<NetEntry>& entries) override
    {
        // The real entries come first, then the bad names are appended whatever the real listing
        // returned.
        const DWORD error = FolderShare::ListFolder(path, entries);
        for (const std::u16string& name : names) {
            NetEntry entry;
            entry.name = name;
            entry.attributes = FILE_ATTRIBUTE_NORMAL;
            entries.push_back(entry);
        }
        return error;
    }
};

class NetSeamTest : public KernelTest {
protected:
    // Unregisters after every test, so the next one starts without a backend.
    void TearDown() override { RegisterNetBackend(nullptr); }
};

TEST_F(NetSeamTest, WithoutABackendEveryNetworkCallFailsWithBadNetPath)
{
    WriteHostFile(Host("local"), "x");
    const std::u16string unc = u"\\\\server\\share\\item";
    WIN32_FIND_DATAW data;
    ULARGE_INTEGER total;
    const struct {
        const char* label;
        bool ok;
    } calls[] = {
        {"find", FindFirstFileW(u"\\\\server\\share\\*.*", &data) != INVALID_HANDLE_VALUE},
        {"attributes", GetFileAttributesW(unc.c_str()) != INVALID_FILE_ATTRIBUTES},
        {"open", CreateFileW(unc.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr) != INVALID_HANDLE_VALUE},
        {"copy to", CopyFileExW(Win("local").c_str(), unc.c_str(), nullptr, nullptr, nullptr, 0) != FALSE},
        {"copy from", CopyFileExW(unc.c_str(), Win("copy").c_str(), nullptr, nullptr, nullptr, 0) != FALSE},
        {"move", MoveFileW(unc.c_str(), u"\\\\server\\share\\other") != FALSE},
        {"delete", DeleteFileW(unc.c_str()) != FALSE},
        {"free space", GetDiskFreeSpaceExW(u"\\\\server\\share\\", nullptr, &total, nullptr) != FALSE},
    };
    for (const auto& call : calls) {
        EXPECT_FALSE(call.ok) << call.label;
    }
    // This is the error of the last call in the table.
    EXPECT_EQ(GetLastError(), ERROR_BAD_NETPATH);
    // Checked again alone, so the code cannot come from an earlier call.
    EXPECT_FALSE(DeleteFileW(unc.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_BAD_NETPATH);
    // The failed copy from the share must leave no file named copy behind.
    EXPECT_EQ(HostNames(Host()), std::vector<std::string>{"local"});
}

TEST_F(NetSeamTest, ListingCopyingAndMovingGoThroughTheBackend)
{
    ::mkdir(Host("share").c_str(), 0777);
    WriteHostFile(Host("share/remote.txt"), "from the share");
    // Written as three 1 MiB blocks plus 5 bytes.
    WriteHostFileOfSize(Host("local"), 3 * 1024 * 1024 + 5);
    // Distinct, fixed times, so the copies can be shown to carry the source's time rather than the
    // current one.
    const struct timespec localTime[2] = {{0, UTIME_OMIT}, {1300000000, 0}},
                          shareTime[2] = {{0, UTIME_OMIT}, {1200000000, 0}};
    ::utimensat(AT_FDCWD, Host("local").c_str(), localTime, 0);
    ::utimensat(AT_FDCWD, Host("share/remote.txt").c_str(), shareTime, 0);
    const auto modified = [](const std::string& path) {
        struct stat item {};
        ::stat(path.c_str(), &item);
        return item.st_mtim.tv_sec;
    };
    RegisterNetBackend(std::make_shared<FolderShare>(Host("share")));

    EXPECT_EQ(ShareNames(), (std::vector<std::u16string>{u".", u"..", u"remote.txt"}));

    int chunks = 0;
    // A captureless lambda converts to the progress routine pointer. The last argument is &chunks
    // and counts the reports.
    const auto count = [](LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                          void* data) -> DWORD {
        ++*static_cast<int*>(data);
        return PROGRESS_CONTINUE;
    };
    ASSERT_TRUE(CopyFileExW(Win("local").c_str(), u"\\\\loop\\share\\up", count, &chunks, nullptr, 0));
    EXPECT_GE(chunks, 4);
    EXPECT_EQ(ReadHostFile(Host("share/up")), ReadHostFile(Host("local")));
    // The upload carries the source's last write time, which reaches the share through
    // SetLastWriteTime.
    EXPECT_EQ(modified(Host("share/up")), 1300000000);
    EXPECT_FALSE(
        CopyFileExW(Win("local").c_str(), u"\\\\loop\\share\\up", nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

    // Succeeds without the copy flag even though the server name differs in case, so both paths
    // count as the same share.
    ASSERT_TRUE(MoveFileW(u"\\\\loop\\share\\up", u"\\\\LOOP\\share\\renamed"));
    // Without MOVEFILE_COPY_ALLOWED, a move between the share and a local drive is refused.
    EXPECT_FALSE(MoveFileW(u"\\\\loop\\share\\remote.txt", Win("down").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    ASSERT_TRUE(MoveFileWithProgressW(u"\\\\loop\\share\\remote.txt", Win("down").c_str(), nullptr, nullptr,
                                      MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(ReadHostFile(Host("down")), "from the share");
    EXPECT_EQ(modified(Host("down")), 1200000000);
    EXPECT_EQ(HostNames(Host("share")), std::vector<std::string>{"renamed"}); // no temporary left behind

    // Reads back through an OpenFile handle what the upload wrote.
    HANDLE file = CreateFileW(u"\\\\loop\\share\\renamed", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char head[8] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, head, sizeof head, &read, nullptr));
    EXPECT_EQ(std::string(head, read), ReadHostFile(Host("local")).substr(0, sizeof head));
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(NetSeamTest, NamesThatWouldLeaveTheFolderAreNeverListed)
{
    ::mkdir(Host("share").c_str(), 0777);
    WriteHostFile(Host("share/real"), "real");
    RegisterNetBackend(std::make_shared<ServerWithPathNames>(Host("share")));

    // The backend's extra names are dropped from FindFirstFileW listings.
    EXPECT_EQ(ShareNames(), (std::vector<std::u16string>{u".", u"..", u"real"}));

    // Nor does a walk of the share, which a copy down from it makes.
    FolderHandle share;
    FolderEntry real;
    // Opens the folder that holds the named item and fills the entry for that item.
    ASSERT_TRUE(share.OpenFolderOf(u"\\\\loop\\share\\real", real));
    FolderEntry entry;
    std::vector<std::u16string> walked;
    // Next lists the share through the same backend, and the bad names must be skipped here too.
    while (share.Next(entry))
        walked.push_back(entry.name);
    EXPECT_EQ(walked, std::vector<std::u16string>{u"real"});
}

// Folders on a share cannot be held open: their handles make the same calls by path.
TEST_F(NetSeamTest, FolderHandlesWalkAShareByPath)
{
    ::mkdir(Host("share").c_str(), 0777);
    ::mkdir(Host("share/tree").c_str(), 0777);
    WriteHostFile(Host("share/tree/a"), "a");
    WriteHostFile(Host("local"), "local");
    RegisterNetBackend(std::make_shared<FolderShare>(Host("share")));

    FolderHandle share;
    FolderEntry tree;
    ASSERT_TRUE(share.OpenFolderOf(u"\\\\loop\\share\\tree", tree));
    EXPECT_TRUE(share.IsNetwork());
    // The handle keeps the share path with a trailing backslash and works by path rather than
    // holding the folder open.
    EXPECT_EQ(share.Path(), u"\\\\loop\\share\\");
    EXPECT_EQ(tree.attributes, FILE_ATTRIBUTE_DIRECTORY);
    FolderHandle inside;
    // Opens the child folder named by the entry.
    ASSERT_TRUE(share.OpenChild(tree, inside));
    FolderEntry a;
    ASSERT_TRUE(inside.Next(a));
    EXPECT_EQ(a.name, u"a");
    EXPECT_FALSE(inside.Next(a));
    // The end of a listing is reported as ERROR_NO_MORE_FILES.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);

    FolderHandle local;
    ASSERT_TRUE(local.Open(Win()));
    // Copies from a share handle to a local handle.
    ASSERT_TRUE(inside.CopyChildFile(a, local, nullptr, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Host("a")), "a");
    FolderEntry localFile;
    ASSERT_TRUE(local.Find(u"local", localFile));
    // Moves a local file into the share, which needs the copy to be allowed because the two are
    // different devices.
    ASSERT_TRUE(local.MoveChildFile(localFile, inside, nullptr, nullptr, MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(ReadHostFile(Host("share/tree/local")), "local");
    EXPECT_FALSE(HostExists(Host("local")));

    FolderHandle made;
    ASSERT_TRUE(inside.CreateChildFolder(u"made", made));
    // The child's path is the parent's path plus the name and a trailing backslash.
    EXPECT_EQ(made.Path(), u"\\\\loop\\share\\tree\\made\\");
    FolderEntry madeEntry;
    ASSERT_TRUE(inside.Find(u"made", madeEntry));
    // Removal takes both the entry and the open handle of the folder.
    ASSERT_TRUE(inside.RemoveChildFolder(madeEntry, made));
    ASSERT_TRUE(inside.DeleteChildFile(a));
    EXPECT_EQ(HostNames(Host("share/tree")), std::vector<std::string>{"local"});

    // A server is a folder of the network, known without asking it.
    FolderHandle network;
    FolderEntry server;
    ASSERT_TRUE(network.OpenFolderOf(u"\\\\loop", server));
    EXPECT_EQ(server.name, u"loop");
    EXPECT_EQ(server.attributes, FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
