/*
 * Checks that ShellScript puts arbitrary text into shell code only as data. Build splits a code
 * template at each VALUE marker. It passes the code pieces through AppendCode and the value
 * through AppendValue between them, then returns the assembled Text, or nothing when AppendValue
 * refuses a spot. The first test runs every built script under sh and bash in a temporary folder
 * and compares what printf echoes. The second lists spots where AppendValue must refuse.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include "platform/shell/shell_script.h"

namespace {

// Values a hostile file name could hold: every quote and expansion of the shell.
const QString kValues[] = {
    QStringLiteral("notes$(touch PWNED).txt"),
    QStringLiteral("it's `touch PWNED` \"q\" \\ ; touch PWNED"),
    QStringLiteral("'; touch PWNED; '"),
    QStringLiteral("\"; touch PWNED; \""),
    QStringLiteral("$HOME ${PATH} * ~ \\\n\t!x"),
    QStringLiteral("\\"),
    QStringLiteral("'"),
};

// The script with VALUE replaced by the value put in as data.
std::optional<QString> Build(const QString& code, const QString& value)
{
    ShellScript script;
    // Splitting gives one more part than there are markers, so "a VALUE b" yields "a " and " b",
    // and each value goes between two consecutive parts.
    const QStringList parts = code.split(QStringLiteral("VALUE"));
    script.AppendCode(parts.front());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // A refusal at any marker drops the whole script; the second test relies on this.
        if (!script.AppendValue(value))
            return std::nullopt;
        script.AppendCode(parts[i]);
    }
    return script.Text();
}

} // namespace

TEST(ShellScript, ValuesReachTheShellAsDataWhereverTheyLand)
{
    // Each script prints what it got between [ and ]; the real shells must print the
    // value whole, with what the script put around it, and run none of it.
    const struct {
        const char* code;
        const char* before;
        const char* after;
    } cases[] = {
        {"printf '[%s]' VALUE", "", ""},
        {"printf '[%s]' pre-VALUE-post", "pre-", "-post"},
        {"printf '[%s]' 'pre-VALUE-post'", "pre-", "-post"},
        {"printf '[%s]' \"pre-VALUE-post\"", "pre-", "-post"},
        {"printf '[%s]' \"$(printf %s VALUE)\"", "", ""},
        {"printf '[%s]' \"$(printf %s \"(VALUE)\")\"", "(", ")"},
        {"x=VALUE; printf '[%s]' \"$x\"", "", ""},
        {"cat <VALUE 2>/dev/null; printf '[%s]' \"${HOME:+}VALUE\"", "", ""},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A shell that is not installed is skipped rather than failed.
    for (const char* shell : {"sh", "bash"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(shell));
        if (program.isEmpty())
            continue;
        for (const auto& c : cases) {
            for (const QString& value : kValues) {
                const std::optional<QString> script = Build(QString::fromUtf8(c.code), value);
                ASSERT_TRUE(script) << c.code;
                QProcess run;
                // The scripts run inside the temporary folder, so an executed touch PWNED would
                // create exactly the file checked for below.
                run.setWorkingDirectory(folder.path());
                run.start(program, {QStringLiteral("-c"), *script});
                ASSERT_TRUE(run.waitForFinished());
                // For example, for pre-VALUE-post the output must be "[pre-", then the value with
                // no quote or backslash removed or added, then "-post]".
                const QString expected = u'[' + QString::fromUtf8(c.before) + value + QString::fromUtf8(c.after) + u']';
                EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).toStdString(), expected.toStdString())
                    << shell << ": " << script->toStdString();
                EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("PWNED")))
                    << shell << ": " << script->toStdString();
            }
        }
    }
}

TEST(ShellScript, PlacesWhoseQuotingIsNotFollowedTakeNoValue)
{
    const QString scripts[] = {
        QStringLiteral("echo `cat VALUE`"),
        QStringLiteral("echo \"`cat VALUE`\""),
        QStringLiteral("cat <<END\nVALUE\nEND"),
        QStringLiteral("# it's VALUE"),
        QStringLiteral("case VALUE in *) ;; esac"),
        QStringLiteral("eval echo VALUE"),
        QStringLiteral("echo ${x:-VALUE}"),
        QStringLiteral("echo \"${x:-VALUE}\""),
        QStringLiteral("echo \\VALUE"),
        QStringLiteral("echo \"\\VALUE\""),
        QStringLiteral("echo $VALUE"),
        QStringLiteral("echo $'VALUE'"),
        QStringLiteral("echo ) VALUE"),
    };
    // One value is enough here, because every template must make Build return nothing.
    for (const QString& code : scripts)
        EXPECT_FALSE(Build(code, kValues[0])) << code.toStdString();
}
