// Shares of a real smbd on loopback, through the kernel calls the program uses: listing,
// typed places, copies both ways and between shares, a server that goes away or never
// answers, credentials, and network drives.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "listing/listing_request.h"
#include "listing/place_listing.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/folder_scan.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/kernel_fixture.h"
#include "platform/kernel/volumes.h"
#include "platform/net/net_enum.h"
#include "platform/net/smb/smb_credentials.h"
#include "support/cannot_run_here.h"
#include "support/smb_server.h"

namespace {

// Every test shares one server process. SetUp empties its shares before each test instead of
// starting a new server.
ProcessSmbServer& Smb()
{
    return SharedSmbServer();
}

// Both paths end in a backslash, so a pattern or an item name can be appended directly.
const std::u16string pub = u"\\\\127.0.0.1\\pub\\";
const std::u16string priv = u"\\\\127.0.0.1\\priv\\";

// Lists a folder through FindFirstFileW with the pattern *.*, sorted by name. Only the first
// call's error reaches `error`; a failing FindNextFileW just ends the loop. An empty result
// therefore comes with the code that explains it.
std::vector<std::u16string> ListNames(const std::u16string& folder, DWORD& error)
{
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((folder + u"*.*").c_str(), &data);
    error = find == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(data.cFileName);
    while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

WIN32_FIND_DATAW Entry(const std::u16string& path)
{
    // The record starts zeroed, so a failed lookup yields zero size and attributes after the
    // expectation has logged GetLastError.
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW(path.c_str(), &data);
    EXPECT_NE(find, INVALID_HANDLE_VALUE) << GetLastError();
    FindClose(find);
    return data;
}

class SmbTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        TW_NEEDS(Smb().started, Smb().missing);
        // Stored credentials and the prompt outlive a test, and several tests set them, so both
        // are reset here.
        ForgetSmbCredentials();
        SetSmbCredentialPrompt(nullptr);
        for (const char* share : {"pub", "priv"}) {
            const std::string folder = Smb().server.ShareFolder(share);
            // Contents are deleted from the host side; -mindepth 1 keeps the share folders
            // themselves.
            std::system(("find '" + folder + "' -mindepth 1 -delete").c_str());
        }
    }
    std::string Pub(const std::string& name) const { return Smb().server.ShareFolder("pub") + "/" + name; }
    std::string Priv(const std::string& name) const { return Smb().server.ShareFolder("priv") + "/" + name; }
    void SignIn() const { StoreSmbCredentials(u"127.0.0.1", {U16(Smb().server.User()), {}, U16(SmbServer::password)}); }
};

TEST_F(SmbTest, ListsAShareWithItsItemsAndTheServersDiskShares)
{
    WriteHostFile(Pub("a.txt"), "hello");
    WriteHostFile(Pub(".hidden"), "");
    ::mkdir(Pub("sub").c_str(), 0777);

    DWORD error;
    EXPECT_EQ(ListNames(pub, error), (std::vector<std::u16string>{u".", u"..", u".hidden", u"a.txt", u"sub"}));
    EXPECT_EQ(error, ERROR_SUCCESS);

    const WIN32_FIND_DATAW file = Entry(pub + u"a.txt"), folder = Entry(pub + u"sub"), hidden = Entry(pub + u".hidden");
    EXPECT_EQ(file.nFileSizeLow, 5u);
    EXPECT_FALSE(file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(folder.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // A name starting with a dot must come back hidden over the share.
    EXPECT_TRUE(hidden.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
    const WIN32_FIND_DATAW local = Entry(U16("C:" + Pub("a.txt")));
    // The same file is read through its local C: path. FILETIME counts 100 ns units, 10,000,000
    // per second, so dividing compares whole seconds only.
    EXPECT_EQ(FileTimeToU64(file.ftLastWriteTime) / 10000000, FileTimeToU64(local.ftLastWriteTime) / 10000000);
    // The attributes must be exactly the directory bit, with no other bit set.
    EXPECT_EQ(GetFileAttributesW((pub + u"sub").c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));

    // Both forms of the server name list the same shares; printers, IPC and "$" shares
    // carry types that the share worker leaves out.
    for (const char16_t* server : {u"127.0.0.1", u"\\\\127.0.0.1\\"}) {
        std::vector<NetShare> shares;
        ASSERT_EQ(EnumerateNetShares(server, shares), ERROR_SUCCESS);
        std::vector<std::u16string> disks;
        for (const NetShare& share : shares) {
            // Only shares whose type equals STYPE_DISKTREE exactly are kept. IPC$ must carry the
            // STYPE_SPECIAL bit, so it never lands among them.
            if (share.type == STYPE_DISKTREE) {
                disks.push_back(share.name);
            } else if (share.name == u"IPC$") {
                EXPECT_TRUE(share.type & STYPE_SPECIAL);
            }
        }
        std::sort(disks.begin(), disks.end());
        EXPECT_EQ(disks, (std::vector<std::u16string>{u"priv", u"pub"}));
    }
}

TEST_F(SmbTest, ASearchWalksIntoShareFoldersAndReadsTheirFiles)
{
    ::mkdir(Pub("sub").c_str(), 0777);
    WriteHostFile(Pub("sub/note.txt"), "needle in a share");
    FolderScan share, sub;
    ASSERT_TRUE(share.Open(pub));
    ASSERT_TRUE(share.Next());
    EXPECT_EQ(std::u16string(share.Name()), u"sub");
    EXPECT_TRUE(share.IsFolder());
    // OpenEntry opens the folder the share scan stands on, without building its path. ReadContents
    // reads at most 1024 bytes and sets `size` to the count read.
    ASSERT_TRUE(sub.OpenEntry(share));
    ASSERT_TRUE(sub.Next());
    EXPECT_EQ(std::u16string(sub.Name()), u"note.txt");
    std::vector<unsigned char> contents;
    std::size_t size = 0;
    ASSERT_TRUE(sub.ReadContents(contents, 1024, size));
    EXPECT_EQ(std::string(contents.begin(), contents.begin() + size), "needle in a share");
    EXPECT_FALSE(sub.Next());
}

TEST_F(SmbTest, TypedPlacesThatDoNotExistFailWithTheirOwnCodes)
{
    WriteHostFile(Pub("a.txt"), "x");
    const struct {
        std::u16string folder;
        DWORD error;
    } cases[] = {
        {u"\\\\127.0.0.1\\no-such-share\\", ERROR_BAD_NET_NAME},
        {pub + u"missing\\", ERROR_PATH_NOT_FOUND},
        {pub + u"a.txt\\", ERROR_PATH_NOT_FOUND},
        {u"\\\\127.0.0.2\\pub\\", ERROR_BAD_NETPATH}, // nothing listens there
        {u"\\\\tarnwick-no-such-host.invalid\\pub\\", ERROR_BAD_NETPATH},
    };
    // Each place fails with its own code: an unknown share, a missing folder, a file used as a
    // folder, an address where nothing listens and a name in the reserved .invalid domain.
    for (const auto& c : cases) {
        DWORD error;
        EXPECT_TRUE(ListNames(c.folder, error).empty());
        EXPECT_EQ(error, c.error) << Utf16ToUtf8(c.folder);
    }
    std::vector<NetShare> shares;
    // Share enumeration on the silent address gives the same code as listing it. The missing file
    // gives FILE_NOT_FOUND rather than PATH_NOT_FOUND because its folder exists.
    EXPECT_EQ(EnumerateNetShares(u"127.0.0.2", shares), ERROR_BAD_NETPATH);
    EXPECT_EQ(GetFileAttributesW((pub + u"missing.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(SmbTest, CopiesMovesAndDeletesBothWaysAndBetweenSharesKeepEveryByte)
{
    SignIn();
    // 3 MiB plus 17 bytes is no multiple of any power-of-two block, so the last read of each copy
    // is short.
    WriteHostFileOfSize(Host("big"), 3 * 1024 * 1024 + 17);
    const std::string original = ReadHostFile(Host("big"));

    // Local to pub, pub to priv and priv back to local; each leg is compared byte for byte with
    // the original.
    ASSERT_TRUE(CopyFileExW(Win("big").c_str(), (pub + u"big").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Pub("big")), original);
    ASSERT_TRUE(CopyFileExW((pub + u"big").c_str(), (priv + u"big").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Priv("big")), original);
    ASSERT_TRUE(CopyFileExW((priv + u"big").c_str(), Win("back").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Host("back")), original);

    // Nothing is replaced unless asked, and the old file survives the refusal.
    WriteHostFile(Pub("small"), "keep");
    // COPY_FILE_FAIL_IF_EXISTS refuses here. MoveFileW without MOVEFILE_REPLACE_EXISTING below
    // refuses as well, and small keeps its four bytes both times.
    EXPECT_FALSE(
        CopyFileExW(Win("big").c_str(), (pub + u"small").c_str(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadHostFile(Pub("small")), "keep");
    EXPECT_FALSE(MoveFileW((pub + u"big").c_str(), (pub + u"small").c_str()));
    EXPECT_EQ(ReadHostFile(Pub("small")), "keep");
    // Asked, the copy takes the old file's place and leaves nothing beside it.
    ASSERT_TRUE(CopyFileExW(Win("big").c_str(), (pub + u"small").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Pub("small")), original);

    // A move within a share renames; across shares and drives it copies, then deletes.
    ASSERT_TRUE(MoveFileW((pub + u"big").c_str(), (pub + u"renamed").c_str()));
    // MOVEFILE_COPY_ALLOWED is what lets the moves between shares and from a share to the local
    // drive go through.
    ASSERT_TRUE(MoveFileWithProgressW((pub + u"renamed").c_str(), (priv + u"moved").c_str(), nullptr, nullptr,
                                      MOVEFILE_COPY_ALLOWED));
    ASSERT_TRUE(MoveFileWithProgressW((priv + u"moved").c_str(), Win("moved").c_str(), nullptr, nullptr,
                                      MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(ReadHostFile(Host("moved")), original);

    ASSERT_TRUE(CreateDirectoryW((pub + u"dir").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW((pub + u"dir").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    WriteHostFile(Pub("dir/inside"), "x");
    // A folder must be empty before RemoveDirectoryW takes it, so the file inside goes first.
    EXPECT_FALSE(RemoveDirectoryW((pub + u"dir").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    ASSERT_TRUE(DeleteFileW((pub + u"dir\\inside").c_str()));
    ASSERT_TRUE(RemoveDirectoryW((pub + u"dir").c_str()));
    ASSERT_TRUE(DeleteFileW((priv + u"big").c_str()));

    // No temporary copy is left behind anywhere.
    EXPECT_EQ(HostNames(Smb().server.ShareFolder("pub")), (std::vector<std::string>{"small"}));
    EXPECT_EQ(HostNames(Smb().server.ShareFolder("priv")), std::vector<std::string>{});
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"back", "big", "moved"}));
}

TEST_F(SmbTest, AServerStoppedInTheMiddleOfACopyLeavesNothingUnderTheDestinationName)
{
    // Both files are 16 MiB, so the copy is still running after its first progress report.
    WriteHostFileOfSize(Pub("big"), 16 * 1024 * 1024);
    WriteHostFileOfSize(Host("local"), 16 * 1024 * 1024);
    struct Stopper {
        bool stopped = false;
        static DWORD Routine(LARGE_INTEGER, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE,
                             HANDLE, void* data)
        {
            auto* self = static_cast<Stopper*>(data);
            // The server is stopped at the first report that counts bytes done, once per copy.
            // PROGRESS_CONTINUE then lets the copy run on, so the failure comes from the network.
            if (done.QuadPart > 0 && !self->stopped) {
                Smb().server.Stop();
                self->stopped = true;
            }
            return PROGRESS_CONTINUE;
        }
    };
    const struct {
        std::u16string from, to;
        std::string destinationFolder;
    } copies[] = {
        {pub + u"big", Win("copy"), Host()},
        {Win("local"), pub + u"copy", Smb().server.ShareFolder("pub")},
    };
    for (const auto& copy : copies) {
        Stopper stopper;
        EXPECT_FALSE(CopyFileExW(copy.from.c_str(), copy.to.c_str(), Stopper::Routine, &stopper, nullptr, 0));
        const DWORD error = GetLastError();
        // Any of three network codes is accepted, not one fixed code.
        EXPECT_TRUE(error == ERROR_NETNAME_DELETED || error == ERROR_UNEXP_NET_ERR || error == ERROR_SEM_TIMEOUT)
            << error;
        EXPECT_TRUE(stopper.stopped);
        EXPECT_FALSE(HostExists(copy.destinationFolder + "/copy"));
        // The server is back before the next copy and for later tests, which share it.
        ASSERT_TRUE(Smb().server.Restart());
    }
    // Local temporaries go at once; a share that vanished keeps at most a hidden one.
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"local"}));
}

TEST_F(SmbTest, AWrongPasswordAsksAgainAndCancelGivesUp)
{
    WriteHostFile(Priv("secret.txt"), "s");
    DWORD error;
    // Nobody to ask: the guest is turned away.
    EXPECT_TRUE(ListNames(priv, error).empty());
    // With no prompt set, the guest gets ERROR_ACCESS_DENIED.
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);

    std::vector<bool> retries;
    // The prompt gives a wrong password first and the right one second. retries records each
    // call's retry flag, expected false then true.
    SetSmbCredentialPrompt([&](std::u16string_view server, bool retry, SmbCredentials& credentials) {
        EXPECT_EQ(server, u"127.0.0.1");
        retries.push_back(retry);
        credentials.user = U16(Smb().server.User());
        credentials.password = retries.size() == 1 ? u"wrong" : U16(SmbServer::password);
        return true;
    });
    EXPECT_EQ(ListNames(priv, error), (std::vector<std::u16string>{u".", u"..", u"secret.txt"}));
    EXPECT_EQ(error, ERROR_SUCCESS);
    EXPECT_EQ(retries, (std::vector<bool>{false, true}));
    // The answer is kept: the guest share and later requests ask nothing.
    ListNames(pub, error);
    ListNames(priv, error);
    EXPECT_EQ(retries.size(), 2u);

    ForgetSmbCredentials();
    int asked = 0;
    SetSmbCredentialPrompt([&](std::u16string_view, bool, SmbCredentials&) { return ++asked, false; });
    // Stored credentials the server refuses lead to exactly one prompt. The prompt returning false
    // ends the listing with ERROR_CANCELLED.
    StoreSmbCredentials(u"127.0.0.1", {u"nobody-here", {}, u"nothing"});
    EXPECT_TRUE(ListNames(priv + u"", error).empty());
    EXPECT_EQ(error, ERROR_CANCELLED);
    EXPECT_EQ(asked, 1);

    // A request for a window that has gone asks nothing and gives up, on its own thread
    // only.
    ForgetSmbCredentials();
    std::thread([&] {
        // The flag reads false and is set only on this new thread. That listing cancels without
        // calling the prompt, so asked stays 1, while the next listing on the test thread asks
        // again and makes it 2.
        SetThreadCredentialsWanted(std::make_shared<const std::atomic<bool>>(false));
        EXPECT_TRUE(ListNames(priv, error).empty());
    }).join();
    EXPECT_EQ(error, ERROR_CANCELLED);
    EXPECT_EQ(asked, 1);
    ListNames(priv, error);
    EXPECT_EQ(asked, 2);
}

TEST_F(SmbTest, AServerThatNeverAnswersTimesOutWhileLocalWorkAndOtherServersGoOn)
{
    // Accepts connections (the kernel completes them) and never says a word.
    const int silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Smb().server.Port());
    address.sin_addr.s_addr = htonl(0x7f000003);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    WriteHostFile(Pub("a.txt"), "x");

    DWORD networkError = ERROR_SUCCESS;
    std::thread listing([&] { ListNames(u"\\\\127.0.0.3\\pub\\", networkError); });
    // Once the silent server has the connection, the request is inside the library.
    pollfd waiting{silent, POLLIN, 0};
    // poll waits up to five seconds for the connection. Accepting it and never writing leaves the
    // library waiting for an answer.
    ASSERT_EQ(::poll(&waiting, 1, 5000), 1);
    const int accepted = ::accept4(silent, nullptr, nullptr, SOCK_CLOEXEC);

    WriteHostFile(Host("here"), "");
    DWORD localError;
    // A local listing finishes while the silent request is still waiting.
    EXPECT_EQ(ListNames(Win(""), localError), (std::vector<std::u16string>{u".", u"..", u"here"}));
    // The real server answers while the silent one is still waited for; two seconds only
    // keep the test from hanging, the listing itself takes milliseconds.
    DWORD shareError = ERROR_GEN_FAILURE;
    auto share = std::async(std::launch::async, [&] { return ListNames(pub, shareError); });
    EXPECT_EQ(share.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_EQ(share.get().size(), 3u);
    EXPECT_EQ(shareError, ERROR_SUCCESS);

    // The thread is joined before the sockets close, so the listing ends through its own timeout
    // and not through a closed connection.
    listing.join();
    ::close(accepted);
    ::close(silent);
    EXPECT_EQ(networkError, ERROR_SEM_TIMEOUT);
}

TEST_F(SmbTest, RequestsToOneServerAskForItsCredentialsOneAtATime)
{
    WriteHostFile(Priv("secret.txt"), "s");
    std::atomic<int> asked{0}, askingNow{0}, mostAtOnce{0};
    SetSmbCredentialPrompt([&](std::u16string_view, bool, SmbCredentials& credentials) {
        ++asked;
        // mostAtOnce keeps the highest number of prompts open together. A value of 1 with a single
        // prompt shows the second request waited, then used the first answer.
        mostAtOnce = std::max(mostAtOnce.load(), ++askingNow);
        // Long enough for the other request to reach its own refusal.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        credentials.user = U16(Smb().server.User());
        credentials.password = U16(SmbServer::password);
        --askingNow;
        return true;
    });
    DWORD errors[2] = {ERROR_GEN_FAILURE, ERROR_GEN_FAILURE};
    std::thread first([&] { ListNames(priv, errors[0]); });
    std::thread second([&] { ListNames(priv, errors[1]); });
    first.join();
    second.join();
    EXPECT_EQ(errors[0], ERROR_SUCCESS);
    EXPECT_EQ(errors[1], ERROR_SUCCESS);
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(asked, 1);
}

TEST_F(SmbTest, AMappedDriveShowsInComputerReachesItsShareAndGoesOnDisconnect)
{
    WriteHostFile(Pub("a.txt"), "x");
    // Returns the names FillDrives puts in a listing request, in its order.
    auto computer = [] {
        ListingRequest request;
        FillDrives(request);
        std::vector<std::u16string> names;
        for (int i = 0; i < request.result->GetSize(); ++i)
            names.emplace_back((*request.result)[i].name);
        return names;
    };
    ASSERT_EQ(AddMappedDrive(u'S', u"\\\\127.0.0.1\\pub\\", true), ERROR_SUCCESS);
    // A letter already taken is refused, whatever the new share.
    EXPECT_EQ(AddMappedDrive(u'S', u"\\\\127.0.0.1\\priv", false), ERROR_ALREADY_ASSIGNED);
    EXPECT_EQ(GetDriveTypeW(u"S:\\"), DRIVE_REMOTE);
    // S: appears with its share name in brackets, between C: and T:.
    EXPECT_EQ(computer(), (std::vector<std::u16string>{u"C:", u"S: [pub]", u"T: [Scratch]"}));
    DWORD error;
    EXPECT_EQ(ListNames(u"S:\\", error), (std::vector<std::u16string>{u".", u"..", u"a.txt"}));
    ASSERT_TRUE(CopyFileExW(u"S:\\a.txt", Win("from-s").c_str(), nullptr, nullptr, nullptr, 0));

    // Kept for the next start, and gone from there too after Disconnect.
    ReloadDriveTable();
    EXPECT_EQ(GetDriveTypeW(u"S:\\"), DRIVE_REMOTE);
    EXPECT_EQ(RemoveMappedDrive(u'S'), ERROR_SUCCESS);
    // A second removal finds nothing to remove.
    EXPECT_EQ(RemoveMappedDrive(u'S'), ERROR_NOT_CONNECTED);
    ReloadDriveTable();
    EXPECT_EQ(computer(), (std::vector<std::u16string>{u"C:", u"T: [Scratch]"}));

    // TARNWICK_DRIVES may map a letter as well.
    const std::string drives = std::getenv("TARNWICK_DRIVES");
    ::setenv("TARNWICK_DRIVES", (drives + ";R=\\\\127.0.0.1\\pub|Shared").c_str(), 1);
    // The entry added is the letter, then the share, then the label after the bar. The original
    // value is restored and reloaded at the end, so later tests see the usual drives.
    ReloadDriveTable();
    EXPECT_EQ(computer(), (std::vector<std::u16string>{u"C:", u"R: [Shared]", u"T: [Scratch]"}));
    // Three names: the two dot entries and a.txt.
    EXPECT_EQ(ListNames(u"R:\\", error).size(), 3u);
    ::setenv("TARNWICK_DRIVES", drives.c_str(), 1);
    ReloadDriveTable();
}

// What `df -B1` says of a folder: its file system's size and the bytes free to us.
std::pair<ULONGLONG, ULONGLONG> DfOf(const std::string& folder)
{
    std::pair<ULONGLONG, ULONGLONG> sizes{};
    // tail keeps df's last line, the one under its header. Both values stay 0 when popen or the
    // parse fails, which the size check in the test catches.
    if (FILE* df = ::popen(("df -B1 --output=size,avail '" + folder + "' | tail -n 1").c_str(), "r")) {
        unsigned long long size = 0, avail = 0;
        if (std::fscanf(df, "%llu %llu", &size, &avail) == 2)
            sizes = {size, avail};
        ::pclose(df);
    }
    return sizes;
}

TEST_F(SmbTest, AShareReportsTheSizeOfTheFileSystemBehindIt)
{
    const auto [size, avail] = DfOf(Smb().server.ShareFolder("pub"));
    ASSERT_GT(size, 0u);
    ULARGE_INTEGER freeToUs{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(pub.c_str(), &freeToUs, &total, &totalFree)) << GetLastError();
    // The share's total must equal df's size exactly.
    EXPECT_EQ(total.QuadPart, size);
    // Other programs write meanwhile: the free space agrees to a few megabytes.
    EXPECT_NEAR(double(freeToUs.QuadPart), double(avail), 64.0 * 1024 * 1024);
    // Space free to everyone is never less than the space free to this user.
    EXPECT_GE(totalFree.QuadPart, freeToUs.QuadPart);
}

TEST_F(SmbTest, TheNetworkListsUsedServersOnceWhateverTheirCase)
{
    ListingRequest request;
    // The used servers hold a repeat, an empty name and a case variant. Only two names come out,
    // in the order first given and with the first spelling.
    request.usedServers = {u"127.0.0.1", u"fileserver", u"", u"FileServer", u"127.0.0.1"};
    FillServers(request);
    ASSERT_EQ(request.result->error, 0);
    std::vector<std::u16string> names;
    for (int i = 0; i < request.result->GetSize(); ++i)
        names.emplace_back((*request.result)[i].name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"127.0.0.1", u"fileserver"}));
}

} // namespace
