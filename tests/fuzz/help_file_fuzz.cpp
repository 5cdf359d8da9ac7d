// The help file, damaged anyhow, and what the help viewer reads out of it: the contents
// (a site map) and the links of its pages. Whatever they hold, every page they lead to
// is a path inside the file, never above its root nor on another scheme, the contents
// has no more entries or depth than the site map spells, and each page the file names
// for a part or a help context is one it holds.
#include <algorithm>
#include <fstream>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/ui/help_file.h"

namespace {

std::size_t Occurrences(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// A path of an object inside the file: from the root, with no empty, "." or ".." step.
bool IsInsideTheFile(std::string_view path)
{
    if (!path.starts_with('/'))
        return false;
    if (path == "/")
        return true;
    for (std::string_view step : fuzz::Split(path.substr(1), '/')) {
        if (step.empty() || step == "." || step == "..")
            return false;
    }
    return true;
}

std::string Lowered(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

void ContentsKeepRules(std::string_view siteMap)
{
    const std::vector<HelpContentsEntry> entries = ParseHelpContents(siteMap);
    const std::string lower = Lowered(siteMap);
    FUZZ_CHECK(entries.size() <= Occurrences(lower, "<object"));
    for (const HelpContentsEntry& entry : entries) {
        FUZZ_CHECK(!entry.name.empty());
        FUZZ_CHECK(entry.depth >= 0 && static_cast<std::size_t>(entry.depth) <= Occurrences(lower, "<ul"));
        FUZZ_CHECK(entry.page.empty() || IsInsideTheFile(entry.page));
    }
}

// The file opens or not, and within the decoder's time limit either way.
void HelpFileKeepsRules(std::string_view bytes)
{
    static const fuzz::ScratchFolder folder;
    const std::string path = folder.path() + "/tarnwick.CHM";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const std::unique_ptr<HelpFile> help = HelpFile::Open(path);
    if (!help)
        return;
    for (const std::string& page : {help->DefaultPage(), help->ContentsFile(), help->PageOf(1), help->PageOf(2)})
        FUZZ_CHECK(page.empty() || help->Read(page).has_value());
    if (const std::optional<std::string> contents = help->Read(help->ContentsFile()))
        ContentsKeepRules(*contents);
}

} // namespace

// The input is a site map; after a form feed, a page and after another a link on it;
// after a third, a whole help file.
FUZZ_TARGET(help_file)
{
    if (const std::size_t file = input.find("\f\f\f"); file != std::string_view::npos)
        HelpFileKeepsRules(input.substr(file + 3));
    const std::vector<std::string_view> parts = fuzz::Split(input, '\f');
    ContentsKeepRules(parts[0]);

    if (parts.size() < 3)
        return;
    std::string fromPage = ResolveHelpLink("/", parts[1]);
    if (fromPage.empty())
        fromPage = "/index.html";
    const std::string target = ResolveHelpLink(fromPage, parts[2]);
    FUZZ_CHECK(target.empty() || IsInsideTheFile(target));
}
