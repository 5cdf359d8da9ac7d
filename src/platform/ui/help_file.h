// Reading the program's compiled help file: its pages, its default page, its contents
// and the page of each help context number.
//
// The file is outside data like any other: it is decoded in a child process
// (help_file_objects.h), every length and offset in it is checked, every path it names is
// resolved inside the file only (never on the host), and objects too large for a help
// page are not read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"
#include "platform/ui/help_file_objects.h"

// The help file of an executable: its host path with the extension replaced by ".CHM"
// ("/usr/bin/tarnwick" gives "/usr/bin/tarnwick.CHM").
std::string HelpFilePathFor(std::string_view executablePath);
// The help file the running program opens: the one beside the executable, or else the
// one of that name installed with it (ProgramDataPathFor).
std::string HelpFilePath();

// One line of the contents: a page's title and the page, at a nesting depth from 0.
struct HelpContentsEntry {
    std::string name;
    std::string page; // a path inside the file, such as "/search.html"; empty for a heading
    int depth = 0;
};

// The entries of a contents file (a site map), in order.
std::vector<HelpContentsEntry> ParseHelpContents(std::string_view siteMap);

// A path inside the file for `link` seen from the page `fromPage`: relative links are
// resolved against that page's folder, "." and ".." are folded, and any fragment or
// query is dropped. Empty when the link leaves the file (another scheme, or ".." above
// its root).
std::string ResolveHelpLink(std::string_view fromPage, std::string_view link);

class HelpFile {
public:
    // Null when the file is missing, not a regular file, unreadable, not a compiled help
    // file or damaged so that it cannot be decoded.
    static std::unique_ptr<HelpFile> Open(const std::string& hostPath);
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;

    // The object at `path` ("/index.html"); nothing when it is missing or too large.
    std::optional<std::string> Read(const std::string& path) const;

    // The page shown first, the contents file and the title, as the file names them.
    const std::string& DefaultPage() const { return defaultPage_; }
    const std::string& ContentsFile() const { return contentsFile_; }
    const std::string& Title() const { return title_; }

    // The page of help context `context`; empty when the file maps no page to it.
    std::string PageOf(DWORD context) const;

private:
    explicit HelpFile(HelpObjects objects);
    void ReadSystemRecords();
    // A page name as the file stores it, made a path of an object in the file.
    std::string ObjectPath(std::string_view stored) const;
    bool Exists(const std::string& path) const;

    HelpObjects objects_;
    std::string defaultPage_;
    std::string contentsFile_;
    std::string title_;
};
