// A desktop of a test's own for launching programs: XDG folders in a scratch folder, and
// applications that are scripts recording how they were started.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/shell_test_support.h"
#include "support/test_app.h"

namespace recording_desktop {

namespace fs = std::filesystem;

// The shared MIME database must stay visible once XDG_DATA_DIRS points at our own
// folder, so that folder links to the system's copy.
inline fs::path SystemDataDir()
{
    static const fs::path dir = [] {
        const fs::path path = ScratchDrive() / "system-data";
        fs::create_directories(path);
        for (const char* candidate : {"/usr/local/share/mime", "/usr/share/mime"})
            if (fs::exists(fs::path(candidate) / "mime.cache")) {
                fs::create_directory_symlink(candidate, path / "mime");
                break;
            }
        return path;
    }();
    return dir;
}

// A desktop of our own: its applications are scripts that record the folder they were
// started in and their arguments, one per line, then leave a marker.
class RecordingDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = ScratchDrive() / name;
        fs::create_directories(root / "out");
        fs::create_directories(root / "empty-bin");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", SystemDataDir().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "system-config").c_str(), 1);
        unsetenv("XDG_CURRENT_DESKTOP");
        setenv("TERMINAL", Recorder("terminal").c_str(), 1);

        Application("tw-editor.desktop", "Recording Editor", "\"" + Recorder("editor") + "\" --new %f", "text/plain;");
        Application("tw-files.desktop", "Recording Files", Recorder("files") + " %U", "inode/directory;");
        WriteHostFile(root / "config" / "mimeapps.list",
                      "[Default Applications]\ntext/plain=missing.desktop;tw-editor.desktop;\n"
                      "inode/directory=tw-files.desktop\n");
        WriteHostFile(ScratchDrive() / name / "Docs" / "my notes; $(id).txt", "notes");
        WriteHostFile(ScratchDrive() / name / "Docs" / "main.c", "int main;");
        WriteHostFile(ScratchDrive() / name / "Docs" / "README", "Read me first.\n");
        WriteHostFile(ScratchDrive() / name / "Docs" / "data.qqzz", std::string("\0\1\2\xff", 4));
        winRoot = u"C:\\" + U16(name) + u"\\";
    }

    std::string Recorder(const std::string& name)
    {
        const fs::path script = root / "bin" / name;
        const std::string out = (root / "out" / name).string();
        WriteHostFile(script, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + out +
                                  "'\n: > '" + out + ".done'\n");
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }

    void Application(const std::string& id, const std::string& name, const std::string& exec, const std::string& types)
    {
        WriteHostFile(root / "data" / "applications" / id, "[Desktop Entry]\nType=Application\nName=" + name +
                                                               "\nExec=" + exec + "\nMimeType=" + types + "\n");
    }

    // The recorded lines, the working folder first; empty if the program never ran.
    std::vector<std::string> Recording(const std::string& name)
    {
        const fs::path out = root / "out" / name;
        for (int wait = 0; wait < 400 && !fs::exists(out.string() + ".done"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> lines;
        std::ifstream file(out);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    void ForgetRecording(const std::string& name)
    {
        fs::remove(root / "out" / name);
        fs::remove(root / "out" / (name + ".done"));
    }

    bool Ran(const std::string& name) const { return fs::exists(root / "out" / (name + ".done")); }

    std::string Host(const std::string& relative) const { return (root / relative).string(); }

    fs::path root;
    std::u16string winRoot;
};

} // namespace recording_desktop
