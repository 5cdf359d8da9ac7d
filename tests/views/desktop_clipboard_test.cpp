// The clipboard shared with other programs, on a real X server, with xclip standing for
// the other program.
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <filesystem>

#include <gtest/gtest.h>

#include "fileops/fileop_test_support.h"
#include "platform/ui/window_count.h"
#include "support/cannot_run_here.h"
#include "support/test_app.h"
#include "support/x_server.h"
#include "views/clipboard.h"

namespace fs = std::filesystem;
using test_support::PumpUntil;

namespace {

// Another program holding the clipboard with `bytes` as `target`, until some program
// takes the clipboard from it.
class OtherProgramsClipboard {
public:
    OtherProgramsClipboard(const QString& target, const QByteArray& bytes)
    {
        xclip_.start(QStringLiteral("xclip"),
                     {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-selection"),
                      QStringLiteral("clipboard"), QStringLiteral("-t"), target});
        EXPECT_TRUE(xclip_.waitForStarted());
        xclip_.write(bytes);
        xclip_.closeWriteChannel();
    }
    ~OtherProgramsClipboard()
    {
        if (xclip_.state() != QProcess::NotRunning) {
            xclip_.kill();
            xclip_.waitForFinished();
        }
    }
    // Whether xclip has ended, as it does once another program owns the clipboard.
    bool Ended() const { return xclip_.state() == QProcess::NotRunning; }

private:
    QProcess xclip_;
};

class DesktopClipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        TW_NEEDS(test_support::UsePrivateXServer(), "Xvfb");
        TW_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(), "xclip");
        test_support::TestApp();
        UseRootDrive();
        MakeFolders(scratch.host("src"));
        MakeFolders(scratch.host("dst"));
        WriteHostFile(scratch.host("src/a b.txt"), "a");
        WriteHostFile(scratch.host("src/c.txt"), "c");
    }
    void TearDown() override { FillClipboard({}, false); }

    // What xclip reads from the clipboard as `target` (its own default when empty); the
    // event loop runs meanwhile, so that this program can answer.
    static QByteArray ReadWithXclip(const QString& target = {})
    {
        QStringList arguments{QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")};
        if (!target.isEmpty())
            arguments << QStringLiteral("-t") << target;
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), arguments);
        EXPECT_TRUE(PumpUntil([&] { return xclip.state() == QProcess::NotRunning; }, 20000));
        return xclip.readAllStandardOutput();
    }

    QByteArray Uri(const std::string& relative) const
    {
        return QByteArray::fromStdString("file://" + scratch.host(relative)).replace(" ", "%20");
    }

    // Pastes into dst from a window on show and waits for the operation's window to
    // close. A user's paste comes with a key or a click, whose time the clipboard needs to
    // take the clipboard back after a cut; the window's own events give it that time here.
    void PasteIntoDestination()
    {
        QWidget requester;
        requester.show();
        test_support::PumpFor(300);
        const int windows = openWindowCount;
        PasteClipboardInto(&requester, scratch.win("dst") + u'\\');
        EXPECT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
    }

    ScratchFolder scratch;
};

} // namespace

TEST_F(DesktopClipboard, CopyAndCutReachOtherProgramsInTheDesktopsFormats)
{
    PathListRef paths = PathListRef::New();
    paths->Add(scratch.win("src/a b.txt"));
    paths->Add(scratch.win("src/c.txt"));
    FillClipboard(paths.Share(), false);

    EXPECT_EQ(ReadWithXclip(QStringLiteral("text/uri-list")), Uri("src/a b.txt") + "\r\n" + Uri("src/c.txt") + "\r\n");
    EXPECT_EQ(ReadWithXclip(QStringLiteral("x-special/gnome-copied-files")),
              "copy\n" + Uri("src/a b.txt") + "\n" + Uri("src/c.txt"));
    EXPECT_EQ(ReadWithXclip(),
              QByteArray::fromStdString(scratch.host("src/a b.txt") + "\n" + scratch.host("src/c.txt")));

    FillClipboard(paths.Share(), true);
    EXPECT_TRUE(ReadWithXclip(QStringLiteral("x-special/gnome-copied-files")).startsWith("cut\n"));
    EXPECT_EQ(ReadWithXclip(QStringLiteral("application/x-kde-cutselection")), "1");
}

TEST_F(DesktopClipboard, FilesAnotherProgramCopiedOrCutArePasted)
{
    struct Case {
        const char* what;
        QString target;
        QByteArray action; // the first line of the copied-files format, if used
        bool moves;
    } const cases[] = {
        {"copied as a URI list", QStringLiteral("text/uri-list"), {}, false},
        {"copied", QStringLiteral("x-special/gnome-copied-files"), "copy\n", false},
        {"cut", QStringLiteral("x-special/gnome-copied-files"), "cut\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteHostFile(scratch.host("src/c.txt"), "c");
        fs::remove(scratch.host("dst/c.txt"));
        OtherProgramsClipboard other(c.target, c.action + Uri("src/c.txt") + "\r\n");
        ASSERT_TRUE(PumpUntil([] { return ClipboardHoldsList(); }, 20000)) << "Paste is offered";

        PasteIntoDestination();
        EXPECT_EQ(ReadHostFile(scratch.host("dst/c.txt")), "c");
        EXPECT_EQ(fs::exists(scratch.host("src/c.txt")), !c.moves);
        // A cut is pasted once: the clipboard is taken from the program that cut.
        EXPECT_EQ(ClipboardHoldsList(), !c.moves);
        if (c.moves) {
            EXPECT_TRUE(PumpUntil([&] { return other.Ended(); }, 20000));
        }
    }
}

TEST_F(DesktopClipboard, TheNewestClipboardWins)
{
    FillClipboard(PathListRef::Of(scratch.win("src/a b.txt")), false);
    {
        OtherProgramsClipboard other(QStringLiteral("text/uri-list"), Uri("src/c.txt") + "\r\n");
        ASSERT_TRUE(PumpUntil([] { return ClipboardPaths() == nullptr; }, 20000)) << "our own list gives way";
        EXPECT_TRUE(ClipboardHoldsList());
        PasteIntoDestination();
        EXPECT_TRUE(fs::exists(scratch.host("dst/c.txt")));
        EXPECT_FALSE(fs::exists(scratch.host("dst/a b.txt")));

        // Copying again takes the clipboard back.
        FillClipboard(PathListRef::Of(scratch.win("src/a b.txt")), false);
        EXPECT_TRUE(PumpUntil([&] { return other.Ended(); }, 20000));
        EXPECT_NE(ClipboardPaths(), nullptr);
    }
    // Text is no files: Paste is not offered.
    OtherProgramsClipboard text(QStringLiteral("UTF8_STRING"), "just words");
    EXPECT_TRUE(PumpUntil([] { return !ClipboardHoldsList(); }, 20000));
    EXPECT_EQ(ClipboardPaths(), nullptr);
}
