/*
 * Tests RememberDefaultApplication, which records a type's default application in mimeapps.list
 * under XDG_CONFIG_HOME. Each case starts from a different file: none, another group only, the
 * type already set, or the group followed by another group. The expected text shows the entry
 * lands in [Default Applications] with a trailing ';'. It replaces an existing line for the type,
 * while comments, other keys and other groups keep their text and order. Names holding a newline
 * or ';', a type without '/', and an empty id are refused.
 */
#include "platform/shell/remembered_application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "shell_test_support.h"

namespace fs = std::filesystem;

TEST(RememberedApplication, TheDefaultIsSetAndEveryOtherLineStays)
{
    const fs::path config = ScratchDrive() / "remembered-config";
    // A scratch config folder keeps the real list untouched; the variable is unset at the end.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path list = config / "mimeapps.list";
    const struct {
        const char* what;
        std::optional<std::string> before; // none: no file yet
        std::string after;
    } cases[] = {
        {"no file yet", std::nullopt, "[Default Applications]\ntext/plain=new.desktop;\n"},
        {"another group only", "# mine\n[Added Associations]\nimage/png=a.desktop;",
         "# mine\n[Added Associations]\nimage/png=a.desktop;\n\n[Default Applications]\ntext/plain=new.desktop;\n"},
        {"the type already set", "[Default Applications]\ntext/plain = old.desktop;\nimage/png=b.desktop\n",
         "[Default Applications]\ntext/plain=new.desktop;\nimage/png=b.desktop\n"},
        {"the group without the type, another group after",
         "[Default Applications]\nimage/png=b.desktop\n\n[Removed Associations]\ntext/plain=x.desktop\n",
         "[Default Applications]\nimage/png=b.desktop\ntext/plain=new.desktop;\n\n[Removed Associations]\n"
         "text/plain=x.desktop\n"},
    };
    for (const auto& c : cases) {
        // Removing the whole folder means the "no file yet" case succeeds only if the function
        // creates the folder as well as the file.
        fs::remove_all(config);
        if (c.before) {
            fs::create_directories(config);
            std::ofstream(list) << *c.before;
        }
        EXPECT_TRUE(RememberDefaultApplication(QStringLiteral("text/plain"), QStringLiteral("new.desktop"))) << c.what;
        std::ifstream file(list);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), c.after)
            << c.what;
    }

    // Names that would end their line, start a group or add an application are refused.
    for (const auto& [type, id] : {std::pair{"text/plain\n[Default Applications]", "a.desktop"},
                                   std::pair{"text/plain", "a.desktop;evil.desktop"}, std::pair{"text", "a.desktop"},
                                   std::pair{"text/plain", ""}})
        EXPECT_FALSE(RememberDefaultApplication(QString::fromUtf8(type), QString::fromUtf8(id))) << type << id;
    unsetenv("XDG_CONFIG_HOME");
}
