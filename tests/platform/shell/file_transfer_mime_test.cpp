/*
 * Checks both directions of file clipboard data. FilesOfMimeData reads the formats different
 * desktops put on a QMimeData and turns them into Windows paths plus a cut flag.
 * NewMimeDataOfFiles builds such data from Windows paths, and the second test reads it back with
 * FilesOfMimeData. Both tests first install a drive table that maps C: to the host root, so the
 * host path /tmp/x comes back as C:\tmp\x.
 */
#include "platform/shell/file_transfer_mime.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <memory>

#include "support/temp_drives.h"

TEST(FileTransferMime, EachDesktopsWayOfSayingCopyOrCut)
{
    // The table is scoped, so the mapping holds only for this test.
    const test_support::ScopedDriveTable drives("C=/");
    const QByteArray uri = "file:///tmp/x";
    const struct {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> formats;
        bool files;
        bool cut;
    } cases[] = {
        {"copied files", {{"x-special/gnome-copied-files", "copy\n" + uri}}, true, false},
        {"cut files", {{"x-special/gnome-copied-files", "cut\n" + uri + "\n"}}, true, true},
        {"a URI list alone", {{"text/uri-list", uri + "\r\n"}}, true, false},
        {"a URI list marked cut", {{"text/uri-list", uri}, {"application/x-kde-cutselection", "1"}}, true, true},
        {"a URI list marked not cut", {{"text/uri-list", uri}, {"application/x-kde-cutselection", "0"}}, true, false},
        // An unknown first line is no copied-files text; the URI list beside it counts.
        {"an odd action", {{"x-special/gnome-copied-files", "link\n" + uri}, {"text/uri-list", uri}}, true, false},
        {"only other machines' files", {{"text/uri-list", "http://example.org/x\nfile://far/tmp/x"}}, false, false},
        {"text that names a path", {{"text/plain", "/tmp/x"}}, false, false},
    };
    // Each case starts with a fresh QMimeData and TransferredFiles, so no format or path carries
    // over from an earlier case.
    for (const auto& c : cases) {
        QMimeData data;
        for (const auto& [format, bytes] : c.formats)
            data.setData(format, bytes);
        TransferredFiles files;
        EXPECT_EQ(FilesOfMimeData(data, files), c.files) << c.what;
        // Paths and the cut flag are compared only where a read is expected to succeed.
        if (c.files) {
            EXPECT_EQ(files.paths, std::vector<std::u16string>{u"C:\\tmp\\x"}) << c.what;
            EXPECT_EQ(files.cut, c.cut) << c.what;
        }
    }
}

TEST(FileTransferMime, WhatGoesOutReadsBack)
{
    const test_support::ScopedDriveTable drives("C=/");
    const std::vector<std::u16string> paths{u"C:\\tmp\\a b", u"C:\\tmp\\c"};
    // Both flag values make the round trip, so the writer must mark cut data in a form the reader
    // accepts.
    for (const bool cut : {false, true}) {
        const std::unique_ptr<QMimeData> data(NewMimeDataOfFiles(paths, cut));
        TransferredFiles files;
        ASSERT_TRUE(FilesOfMimeData(*data, files));
        EXPECT_EQ(files.paths, paths);
        EXPECT_EQ(files.cut, cut);
        // The text/plain copy holds host paths, one per line and with no trailing newline, in the
        // same order for either flag.
        EXPECT_EQ(data->data("text/plain"), "/tmp/a b\n/tmp/c");
    }
}
