// What the help viewer reads out of its help file: the contents (a site map) and the
// links of its pages. Whatever they hold, every page they lead to is a path inside the
// file, never above its root nor on another scheme, and the contents has no more
// entries or depth than the site map spells.
#include <algorithm>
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

} // namespace

// The input is a site map; after a form feed, a page and a link on it.
FUZZ_TARGET(help_file)
{
    const std::vector<std::string_view> parts = fuzz::Split(input, '\f');
    const std::vector<HelpContentsEntry> entries = ParseHelpContents(parts[0]);
    const std::string lower = Lowered(parts[0]);
    FUZZ_CHECK(entries.size() <= Occurrences(lower, "<object"));
    for (const HelpContentsEntry& entry : entries) {
        FUZZ_CHECK(!entry.name.empty());
        FUZZ_CHECK(entry.depth >= 0 && static_cast<std::size_t>(entry.depth) <= Occurrences(lower, "<ul"));
        FUZZ_CHECK(entry.page.empty() || IsInsideTheFile(entry.page));
    }

    if (parts.size() < 3)
        return;
    std::string fromPage = ResolveHelpLink("/", parts[1]);
    if (fromPage.empty())
        fromPage = "/index.html";
    const std::string target = ResolveHelpLink(fromPage, parts[2]);
    FUZZ_CHECK(target.empty() || IsInsideTheFile(target));
}
