#include <gtest/gtest.h>

#include "platform/shell/key_file.h"

// Lists as desktop entries and mimeapps.list write them: ';' ends an item, "\;" is one
// inside it, and the other escapes are resolved in the same reading.
TEST(KeyFile, ListValuesSplitWhereTheFileSeparatesThem)
{
    struct Case {
        const char* value;
        QStringList items;
    } const cases[] = {
        {"text/plain;text/x-c;", {"text/plain", "text/x-c"}},
        {"a;;b", {"a", "b"}},
        {"a\\;b;c", {"a;b", "c"}},
        // An escaped backslash before a separator: the item ends with a backslash.
        {"C:\\\\;D:\\\\", {"C:\\", "D:\\"}},
        {"x\\sy\\tz", {"x y\tz"}},
        {"odd\\", {"odd\\"}},
        {"keep\\q", {"keep\\q"}},
    };
    for (const Case& c : cases) {
        KeyFile file;
        file.Parse(QByteArray("[Group]\nKey=") + c.value + "\n");
        EXPECT_EQ(file.ListValue("Group", "Key"), c.items) << c.value;
    }
}

TEST(KeyFile, GroupsKeysAndLineEnds)
{
    KeyFile file;
    file.Parse("# comment\nOutside=1\n[A]\r\nKey = first \r\nKey=second\n=nothing\n[B]\nKey=b");
    EXPECT_EQ(file.Value("A", "Key"), "first");
    EXPECT_EQ(file.Keys("A"), QStringList{"Key"});
    EXPECT_EQ(file.Value("B", "Key"), "b");
    EXPECT_TRUE(file.Keys("").isEmpty());
}
