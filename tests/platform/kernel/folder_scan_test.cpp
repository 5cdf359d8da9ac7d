// Reading an entry's contents during a folder scan: the whole file up to the limit, and
// only the regular file whose details the scan gave, never what a link or a swap puts
// in its place.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "kernel_fixture.h"
#include "platform/kernel/folder_scan.h"

namespace {

// Fixture whose helper finds one entry in a scan of the test folder and reads its contents.
class FolderScanTest : public KernelTest {
protected:
    // Scans this test's folder up to the entry `name`, reads its details, lets `meanwhile`
    // change the folder and then reads the entry's contents.
    bool ReadEntry(
        const std::string& name, std::size_t limit, std::string& contents,
        const std::function<void()>& meanwhile = [] {})
    {
        FolderScan scan;
        // Drops the last character of Win(), the separator that other tests append names to.
        EXPECT_TRUE(scan.Open(Win().substr(0, Win().size() - 1)));
        while (scan.Next())
            if (std::u16string(scan.Name()) == U16(name)) {
                WIN32_FIND_DATAW details;
                EXPECT_TRUE(scan.Details(details));
                meanwhile();
                std::vector<unsigned char> buffer;
                // Size starts non-zero, so the empty contents that failing cases expect can only
                // come from ReadContents setting it.
                std::size_t size = 99;
                const bool read = scan.ReadContents(buffer, limit, size);
                // Only the first size bytes of the buffer count as contents.
                contents.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
                return read;
            }
        // This is reached only when the scan ends without listing the name.
        ADD_FAILURE() << name << " not listed";
        return false;
    }
};

TEST_F(FolderScanTest, ReadsAWholeFileUpToTheLimit)
{
    // More than one read block, and a size that is no multiple of it.
    const std::size_t large = (2u << 20) + 3;
    WriteHostFileOfSize(Host("large"), large);
    WriteHostFile(Host("small"), "needle");
    WriteHostFile(Host("empty"), "");
    const std::string expectedLarge = ReadHostFile(Host("large"));

    const struct {
        const char* name;
        std::size_t limit;
        std::string contents;
    } cases[] = {
        {"large", 64u << 20, expectedLarge},
        {"large", (1u << 20) + 1, expectedLarge.substr(0, (1u << 20) + 1)},
        {"small", 64u << 20, "needle"},
        {"small", 3, "nee"},
        {"empty", 64u << 20, ""},
    };
    for (const auto& c : cases) {
        std::string contents;
        EXPECT_TRUE(ReadEntry(c.name, c.limit, contents)) << c.name << " " << c.limit;
        EXPECT_EQ(contents.size(), c.contents.size()) << c.name << " " << c.limit;
        // Comparing with == makes a mismatch report only the labels, not both 2 MiB strings.
        EXPECT_TRUE(contents == c.contents) << c.name << " " << c.limit;
    }
}

TEST_F(FolderScanTest, ReadsOnlyTheRegularFileItsDetailsDescribe)
{
    WriteHostFile(Host("target"), "needle");
    const struct {
        const char* name;
        // make builds the entry before the scan, and meanwhile changes it between Details and
        // ReadContents.
        void (*make)(const std::string& entry, const std::string& target);
        void (*meanwhile)(const std::string& entry, const std::string& target);
    } cases[] = {
        {"link", [](const std::string& entry, const std::string& target) { ::symlink(target.c_str(), entry.c_str()); },
         [](const std::string&, const std::string&) {}},
        {"fifo", [](const std::string& entry, const std::string&) { ::mkfifo(entry.c_str(), 0600); },
         [](const std::string&, const std::string&) {}},
        {"swapped", [](const std::string& entry, const std::string&) { WriteHostFile(entry, "x"); },
         [](const std::string& entry, const std::string&) {
             // The rename puts a new file with the target's content under the entry's name, and
             // the scan must not read it.
             WriteHostFile(entry + ".new", "needle");
             std::rename((entry + ".new").c_str(), entry.c_str());
         }},
        {"became-link", [](const std::string& entry, const std::string&) { WriteHostFile(entry, "x"); },
         [](const std::string& entry, const std::string& target) {
             ::unlink(entry.c_str());
             ::symlink(target.c_str(), entry.c_str());
         }},
        {"vanished", [](const std::string& entry, const std::string&) { WriteHostFile(entry, "x"); },
         [](const std::string& entry, const std::string&) { ::unlink(entry.c_str()); }},
    };
    for (const auto& c : cases) {
        const std::string entry = Host(c.name);
        c.make(entry, Host("target"));
        std::string contents;
        // Every case must fail and leave the contents empty.
        EXPECT_FALSE(ReadEntry(c.name, 64u << 20, contents, [&] { c.meanwhile(entry, Host("target")); })) << c.name;
        EXPECT_EQ(contents, "") << c.name;
    }
}

} // namespace
