// Names on disk survive the trip to UTF-16 and back; Windows paths land on the right host
// paths and bad ones are refused with the codes callers show.
#include <cstring>

#include "kernel_fixture.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/windows_path.h"
#include "support/temp_drives.h"
#include "support/working_folder.h"

namespace {

// One name in both forms: the bytes as stored on disk and the UTF-16 name the kernel reports. The
// label only marks the case in failure output.
struct NameCase {
    const char* label;
    std::string host;
    std::u16string windows;
};

// Each case is checked both ways, so every name must come back byte for byte. Two rules show in
// the table. A byte outside valid UTF-8 becomes U+DC00 plus the byte, so 0xFF becomes U+DCFF. A
// reserved or control character becomes U+F000 plus its code, so ':' (0x3A) becomes U+F03A and
// newline becomes U+F00A.
TEST(HostNameTest, EveryHostNameRoundTripsExactly)
{
    const NameCase cases[] = {
        {"ascii", "report.txt", u"report.txt"},
        {"utf8", "caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
        {"astral", "\xF0\x9F\x98\x80.png", u"\U0001F600.png"},
        {"invalid byte", "bad\xFFname", u"bad\xDCFFname"},
        {"truncated sequence", "x\xE2\x82", u"x\xDCE2\xDC82"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"reserved characters", "a\\b:c*d?e\"f<g>h|i", u"a\uF05Cb\uF03Ac\uF02Ad\uF03Fe\uF022f\uF03Cg\uF03Eh\uF07Ci"},
        {"control character", "line\nbreak", u"line\uF00Abreak"},
        // A real private-use character that looks like a mapped one must not turn into '\'.
        {"private use lookalike", "x\xEF\x81\x9C", u"x\xDCEF\xDC81\xDC9C"},
    };
    for (const NameCase& c : cases) {
        // Tags any failure in this pass with the case label, since the strings print poorly.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecodeHostName(c.host), c.windows);
        EXPECT_EQ(EncodeHostName(c.windows), c.host);
    }
}

// These text converters differ from the name codec above. An invalid byte or a lone surrogate
// becomes U+FFFD, so the result cannot be turned back into the original bytes.
TEST(HostNameTest, PlainTextReplacesInvalidInput)
{
    // The literal is split so that 'b' is not read as another hex digit of the escape. The same
    // holds below.
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
    // Valid input passes unchanged, including a character outside the BMP held as a surrogate
    // pair.
    EXPECT_EQ(Utf16ToUtf8(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
}

class WindowsPathTest : public KernelTest {};

TEST_F(WindowsPathTest, DrivePathsMapThroughTheTable)
{
    const std::string root = ScratchRoot();
    const struct {
        std::u16string windows;
        std::string host;
    } cases[] = {
        {u"T:\\", root},
        {u"t:\\a\\b", root + "/a/b"},
        {u"T:\\a\\\\b\\", root + "/a/b"},
        {u"T:/a/./c/../b", root + "/a/b"},
        {u"T:\\..\\..\\a", root + "/a"},
        {u"C:\\etc", "/etc"},
        {u"\\\\?\\T:\\a", root + "/a"},
        {u"T:\\back\uF05Cslash", root + "/back\\slash"},
    };
    for (const auto& c : cases) {
        std::string host;
        EXPECT_TRUE(ToHostPath(c.windows, host)) << Utf16ToUtf8(c.windows);
        EXPECT_EQ(host, c.host) << Utf16ToUtf8(c.windows);
    }
    std::u16string back;
    // The reverse direction escapes the invalid byte 0xFF as U+DCFF. A host path outside T: falls
    // to C:, which maps the host root.
    ASSERT_TRUE(FromHostPath(root + "/a/b\xFF", back));
    EXPECT_EQ(back, u"T:\\a\\b\xDCFF");
    ASSERT_TRUE(FromHostPath("/usr/bin", back));
    EXPECT_EQ(back, u"C:\\usr\\bin");
}

TEST_F(WindowsPathTest, BadPathsAreRefusedWithTheirCodes)
{
    // A single name of 256 units, which must be refused as too long.
    const std::u16string longName(256, u'n');
    const struct {
        std::u16string path;
        DWORD error;
    } cases[] = {
        {u"Q:\\x", ERROR_PATH_NOT_FOUND}, // no such drive
        {u"T:\\a*b", ERROR_INVALID_NAME},
        {u"T:\\a?b", ERROR_INVALID_NAME},
        {u"T:\\a\"b", ERROR_INVALID_NAME},
        {u"T:\\a<b>", ERROR_INVALID_NAME},
        {u"T:\\a|b", ERROR_INVALID_NAME},
        {u"T:\\a:b", ERROR_INVALID_NAME},
        {u"T:\\tab\there", ERROR_INVALID_NAME},
        {u"T:\\" + longName, ERROR_FILENAME_EXCED_RANGE},
        {u"", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        std::string host;
        // Cleared first, so that a code left from an earlier case cannot satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(ToHostPath(c.path, host)) << Utf16ToUtf8(c.path);
        EXPECT_EQ(GetLastError(), c.error) << Utf16ToUtf8(c.path);
    }
}

TEST_F(WindowsPathTest, RelativePathsFollowTheWorkingFolder)
{
    ASSERT_TRUE(CreateDirectoryW(Win("sub").c_str(), nullptr));
    // The host working folder is set to sub for this scope, and GetCurrentDirectoryW must report
    // it in Windows form without a trailing backslash.
    const test_support::ScopedWorkingFolder workingFolder(Host("sub"));
    WCHAR buffer[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, buffer), 0u);
    EXPECT_EQ(std::u16string(buffer), Win("sub"));

    // The cases resolve against T:\<test>\sub. So "..\x" climbs to the test folder, "\top" takes
    // the root of the current drive, and "T:name" joins the working folder because it is on T:.
    const struct {
        std::u16string path;
        std::u16string resolved;
    } cases[] = {
        {u"..\\x\\name.txt", Win("x\\name.txt")},
        {u"\\top", u"T:\\top"},
        {u"T:name", Win("sub\\name")},
        {u"T:", u"T:\\"}, // a bare drive is its root, never the working folder
    };
    for (const auto& c : cases) {
        WindowsPath resolved;
        ASSERT_TRUE(ResolveWindowsPath(c.path, resolved)) << Utf16ToUtf8(c.path);
        EXPECT_EQ(resolved.text, c.resolved) << Utf16ToUtf8(c.path);
    }

    // A relative name reaches the file system through the working folder.
    ASSERT_TRUE(CreateDirectoryW(u"made-here", nullptr));
    // A relative name passed to CreateDirectoryW must land in the host folder set above.
    EXPECT_TRUE(HostExists(Host("sub/made-here")));
}

TEST_F(WindowsPathTest, HostPathsOutsideEveryDriveHaveNoWindowsForm)
{
    WCHAR module[MAX_PATH];
    {
        // For this block the table maps only D, to this test's folder. The old table returns when
        // the block ends.
        const test_support::ScopedDriveTable onlyD("D=" + Host());
        std::u16string windows;
        EXPECT_TRUE(FromHostPath(Host("x"), windows));
        EXPECT_EQ(windows, u"D:\\x");
        // Without C there is no drive over /usr/bin, so no Windows form exists.
        EXPECT_FALSE(FromHostPath("/usr/bin", windows));
        ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
        // The executable lies outside D, so only its bare name can be given.
        EXPECT_EQ(std::u16string(module), u"platform_kernel_tests"); // the bare file name
    }

    ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    // With the table restored, C maps the host root again.
    EXPECT_EQ(std::u16string(module, 3), u"C:\\");
}

} // namespace
