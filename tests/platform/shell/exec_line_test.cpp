#include <gtest/gtest.h>

#include "platform/shell/desktop_entry.h"
#include "platform/shell/exec_line.h"

TEST(ExecLine, QuotingAndFieldCodes)
{
    struct Case {
        const char* exec;
        QStringList files;
        QStringList argv;
    } const cases[] = {
        {"app %f", {"/d/a b.txt"}, {"app", "/d/a b.txt"}},
        {"app %f", {}, {"app"}},
        {"app --open=%u", {"/d/x"}, {"app", "--open=/d/x"}},
        {"app %F", {"/a", "/b"}, {"app", "/a", "/b"}},
        {"app %U --end", {}, {"app", "--end"}},
        {"app %i --title %c %k", {}, {"app", "--icon", "app-icon", "--title", "My App", "/apps/my.desktop"}},
        {"app 100%% %d %m", {}, {"app", "100%"}},
        {"\"/opt/my app/run\" \"a \\\"quoted\\\" \\$word\" %f",
         {"/x"},
         {"/opt/my app/run", "a \"quoted\" $word", "/x"}},
        {"app\t  two", {}, {"app", "two"}},
        {"app \"unterminated", {"/x"}, {}},
        // An empty quoted word is an empty argument, so the program is never the next word.
        {"\"\" rm x", {}, {"", "rm", "x"}},
        {"app \"\" %f", {}, {"app", ""}},
        // A file name is one argument, never parsed again.
        {"app %f", {"/d/$(rm -rf x); \"q\""}, {"app", "/d/$(rm -rf x); \"q\""}},
        // Inside a quoted argument, meant for a shell, each expansion is one single-quoted
        // shell word, whatever quotes the name itself holds.
        {"sh -c \"wc -c %f > log\"", {"/d/it's $(x).txt"}, {"sh", "-c", "wc -c '/d/it'\\''s $(x).txt' > log"}},
        {"sh -c \"run %c %k %i %u 100%%\"",
         {"/x"},
         {"sh", "-c", "run 'My App' '/apps/my.desktop' 'app-icon' '/x' 100%"}},
        {"sh -c \"cat %f\"", {}, {"sh", "-c", "cat "}},
    };
    for (const auto& c : cases) {
        DesktopEntry entry;
        entry.exec = QString::fromUtf8(c.exec);
        entry.name = "My App";
        entry.icon = "app-icon";
        entry.filePath = "/apps/my.desktop";
        EXPECT_EQ(ExpandExecLine(entry, c.files), c.argv) << c.exec;
    }
}
