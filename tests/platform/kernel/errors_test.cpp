// The error codes callers show to users, and the texts behind them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel_fixture.h"

namespace {

class ErrorCodeTest : public KernelTest {};

TEST_F(ErrorCodeTest, FailedCallsSetTheCodeWindowsGives)
{
    WriteHostFile(Host("file"), "x");
    ::mkdir(Host("full").c_str(), 0777);
    WriteHostFile(Host("full/inside"), "x");
    ::mkdir(Host("empty").c_str(), 0777);
    // A single path component of 300 characters, which must be refused with
    // ERROR_FILENAME_EXCED_RANGE.
    const std::u16string tooLong = Win(std::string(300, 'n'));
    // Each case wraps one call as a function returning BOOL, so one loop can check them all.
    // GetFileAttributesW counts as success when its result is not INVALID_FILE_ATTRIBUTES.
    const struct {
        const char* label;
        BOOL (*call)(const std::u16string&);
        std::u16string path;
        DWORD error;
    } cases[] = {
        {"missing item",
         [](const std::u16string& p) { return BOOL(GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES); },
         Win("nothing"), ERROR_FILE_NOT_FOUND},
        {"missing parent",
         [](const std::u16string& p) { return BOOL(GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES); },
         Win("no-folder/nothing"), ERROR_PATH_NOT_FOUND},
        {"delete missing", [](const std::u16string& p) { return DeleteFileW(p.c_str()); }, Win("nothing"),
         ERROR_FILE_NOT_FOUND},
        {"folder exists", [](const std::u16string& p) { return CreateDirectoryW(p.c_str(), nullptr); }, Win("empty"),
         ERROR_ALREADY_EXISTS},
        {"folder over file", [](const std::u16string& p) { return CreateDirectoryW(p.c_str(), nullptr); }, Win("file"),
         ERROR_ALREADY_EXISTS},
        {"folder in missing parent", [](const std::u16string& p) { return CreateDirectoryW(p.c_str(), nullptr); },
         Win("no-folder/new"), ERROR_PATH_NOT_FOUND},
        {"remove non-empty", [](const std::u16string& p) { return RemoveDirectoryW(p.c_str()); }, Win("full"),
         ERROR_DIR_NOT_EMPTY},
        {"remove a file", [](const std::u16string& p) { return RemoveDirectoryW(p.c_str()); }, Win("file"),
         ERROR_DIRECTORY},
        {"delete a folder", [](const std::u16string& p) { return DeleteFileW(p.c_str()); }, Win("empty"),
         ERROR_ACCESS_DENIED},
        {"invalid name", [](const std::u16string& p) { return CreateDirectoryW(p.c_str(), nullptr); }, Win("a?b"),
         ERROR_INVALID_NAME},
        {"name too long", [](const std::u16string& p) { return CreateDirectoryW(p.c_str(), nullptr); }, tooLong,
         ERROR_FILENAME_EXCED_RANGE},
        {"new file exists",
         [](const std::u16string& p) {
             HANDLE h = CreateFileW(p.c_str(), 0, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
             // On success the handle is closed and TRUE is returned. Since "file" already exists,
             // CREATE_NEW must fail instead.
             return BOOL(h != INVALID_HANDLE_VALUE && CloseHandle(h));
         },
         Win("file"), ERROR_FILE_EXISTS},
        {"network without backend", [](const std::u16string& p) { return CreateDirectoryW(p.c_str(), nullptr); },
         u"\\\\server\\share\\dir", ERROR_BAD_NETPATH},
    };
    for (const auto& c : cases) {
        // The last error is cleared before each case, so a code left by the previous case cannot
        // satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(c.call(c.path)) << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
    }
    EXPECT_EQ(ReadHostFile(Host("file")), "x"); // CREATE_NEW never touched it
}

TEST(ErrorTextTest, KnownCodesHaveTextsEndingWithALineBreak)
{
    WCHAR text[256];
    for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_FILE_EXISTS,
                       ERROR_DISK_FULL, ERROR_INVALID_NAME, ERROR_DIR_NOT_EMPTY, ERROR_ALREADY_EXISTS,
                       ERROR_FILENAME_EXCED_RANGE, ERROR_REQUEST_ABORTED, ERROR_NOT_SAME_DEVICE, ERROR_BAD_NETPATH}) {
        // FormatMessageW returns the number of characters written, without the terminator. A
        // length above 2 keeps text + length - 2 inside the text, where the last two characters
        // must be "\r\n".
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                            0, text, 256, nullptr);
        ASSERT_GT(length, 2u) << code;
        EXPECT_EQ(std::u16string(text + length - 2), u"\r\n") << code;
    }
    // Without FORMAT_MESSAGE_IGNORE_INSERTS, the length must still equal that of the exact English
    // text, line break included.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, text, 256, nullptr),
              std::u16string_view(u"The system cannot find the file specified.\r\n").size());
}

TEST(ErrorTextTest, UnknownCodesAndSmallBuffersGiveNothing)
{
    // The buffers start non-empty, so the test can see that a failed call leaves an empty string.
    WCHAR text[256] = u"stale";
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 987654, 0, text, 256, nullptr), 0u);
    EXPECT_EQ(text[0], u'\0');
    WCHAR small[8] = u"stale";
    // Eight characters are too few for the message, so the call returns 0 rather than a truncated
    // text.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, small, 8, nullptr), 0u);
    EXPECT_EQ(small[0], u'\0');
}

TEST(ErrorTextTest, LastErrorBelongsToEachThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenThere = 1;
    HANDLE thread = BeginThread([&] {
        // The new thread starts with ERROR_SUCCESS although the main thread has set
        // ERROR_ACCESS_DENIED, and its own ERROR_DISK_FULL never reaches the main thread.
        seenThere = GetLastError();
        SetLastError(ERROR_DISK_FULL);
        return 0u;
    });
    // Waiting for the thread to end means seenThere has been written before it is read.
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(seenThere, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

} // namespace
