// The Open With dialog on a desktop of the test's own.
#include "dialogs/open_with_dlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>

#include "platform/shell/recording_desktop.h"
#include "platform/shell/remembered_application.h"

namespace {

// The fixture builds on RecordingDesktop, which supplies root, Host, WriteHostFile, Recording,
// Recorder and Application to these tests.
class OpenWithTest : public recording_desktop::RecordingDesktop {
protected:
    // The file the dialog opens. Its type, application/x-qqzz, is the key the first test expects
    // to be rewritten in mimeapps.list; the third member is left empty.
    FileToOpen File() const { return {QString::fromStdString(Host("Docs/data.qqzz")), "application/x-qqzz", {}}; }

    // Searches the dialog's Applications by desktop id and returns -1 when the id is absent. The
    // tests use this both to find a row to pick and to check that an entry is left out.
    static int RowOf(const COpenWithDlg& dialog, const QString& id)
    {
        for (int row = 0; row < dialog.Applications().size(); ++row)
            if (dialog.Applications()[row].id == id)
                return row;
        return -1;
    }

    std::string Config() const
    {
        // Reads root/config/mimeapps.list. A missing file leaves the stream failed, so the result
        // is an empty string.
        std::ifstream file(root / "config" / "mimeapps.list");
        // Copies every byte unchanged, so comments, blank lines and missing semicolons compare
        // exactly.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

} // namespace

TEST_F(OpenWithTest, ThePickedProgramOpensTheFileAndIsRememberedForItsType)
{
    // The user's list already holds lines of its own, which must survive.
    WriteHostFile(root / "config" / "mimeapps.list",
                  "# mine\n[Added Associations]\ntext/plain=tw-files.desktop;\n\n[Default Applications]\n"
                  "application/x-qqzz=tw-files.desktop;\ninode/directory=tw-files.desktop\n");
    // The dialog lists the applications for the type of File() as soon as it is built.
    COpenWithDlg dialog(File());
    const int editor = RowOf(dialog, "tw-editor.desktop");
    ASSERT_GE(editor, 0);
    // Picking a row and ticking the box only sets up the choice; accept() both starts the program
    // and writes the association.
    dialog.ApplicationList()->setCurrentRow(editor);
    dialog.RememberChoice()->setChecked(true);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The recorder writes its arguments; with three items, the path of the opened file is the
    // third.
    const std::vector<std::string> recorded = Recording("editor");
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[2], Host("Docs/data.qqzz"));
    // Only the application/x-qqzz line changes. The comment, the other section, the blank line and
    // the inode/directory line, which has no trailing semicolon, stay byte for byte.
    EXPECT_EQ(Config(), "# mine\n[Added Associations]\ntext/plain=tw-files.desktop;\n\n[Default Applications]\n"
                        "application/x-qqzz=tw-editor.desktop;\ninode/directory=tw-files.desktop\n");
    // Names from outside never break the file.
    EXPECT_FALSE(RememberDefaultApplication(QStringLiteral("text/plain\n[Default Applications]\ntext/x=evil.desktop"),
                                            QStringLiteral("tw-editor.desktop")));
    // A semicolon would split the value into two entries, so this is refused just like the newline
    // in the type above.
    EXPECT_FALSE(RememberDefaultApplication(QStringLiteral("text/plain"), QStringLiteral("a.desktop;b.desktop")));
    // Neither refused call may have written anything, so no trace of the injected line reaches the
    // file.
    EXPECT_EQ(Config().find("evil"), std::string::npos);
}

// A typed command line is split into arguments by its quoting, and the file path is appended after
// them.
TEST_F(OpenWithTest, ACommandLineOfTheUsersOwnIsSplitNeverRunByAShell)
{
    COpenWithDlg dialog(File());
    // Quoting as in a desktop entry; a shell would have run the substitution.
    dialog.CommandLine()->setText(QString::fromStdString("\"" + Recorder("custom") + "\" --flag \"two words\" $(id)"));
    // Only a listed application has an id that could be stored, so the box is off for a typed
    // line.
    EXPECT_FALSE(dialog.RememberChoice()->isEnabled()) << "a typed line has no entry to remember";
    dialog.accept();
    // The arguments come in the order typed, each with its quotes removed, followed by the file.
    const std::vector<std::string> expected{"--flag", "two words", "$(id)", Host("Docs/data.qqzz")};
    std::vector<std::string> recorded = Recording("custom");
    ASSERT_FALSE(recorded.empty());
    // The recorder writes its working folder first, so that item is dropped before the comparison.
    recorded.erase(recorded.begin()); // the working folder
    EXPECT_EQ(recorded, expected);
}

TEST_F(OpenWithTest, AProgramThatCannotStartIsReportedAndTarnwickIsNotOffered)
{
    // An entry that runs this very program, as Tarnwick's own entry does.
    Application("tw-self.desktop", "Tarnwick Itself", QCoreApplication::applicationFilePath().toStdString() + " %U",
                "application/x-qqzz;");
    // The dialog leaves out any entry whose command runs this program's own executable, while
    // other entries for the type stay listed.
    COpenWithDlg dialog(File());
    EXPECT_LT(RowOf(dialog, "tw-self.desktop"), 0);
    EXPECT_GE(RowOf(dialog, "tw-editor.desktop"), 0);

    // The path names no program, so starting it fails.
    dialog.CommandLine()->setText(QStringLiteral("/no/such/program"));
    QString reported;
    // The handler must be registered before accept(), because accept() blocks inside the message
    // box until it is dismissed.
    test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
        reported = box->text();
        box->accept();
    });
    dialog.accept();
    EXPECT_TRUE(reported.startsWith(QStringLiteral("/no/such/program could not be started: ")))
        << reported.toStdString();
    // When the start fails, the dialog's result is not Accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}
