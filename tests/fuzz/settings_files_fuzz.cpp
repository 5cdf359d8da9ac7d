// The three settings files as a user may have edited them: whatever they hold, the
// program reads at most what it keeps, and what it writes back reads as the same
// settings and lists, and is written the same way again.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/kernel/host_path.h"
#include "state/settings_files.h"

namespace {

const char* const kFiles[] = {"settings", "recently-used", "bookmarks"};

struct SettingsFolder {
    fuzz::ScratchFolder scratch;
    std::u16string windowsPath;

    SettingsFolder()
    {
        fuzz::UseFuzzDrives();
        if (!FromHostPath(scratch.path(), windowsPath))
            std::abort();
        windowsPath += u'\\';
    }
    std::string HostPathOf(const char* name) const { return scratch.path() + "/" + name; }
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameLists(const std::vector<Location>& a, const std::vector<Location>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Location& x, const Location& y) { return x.kind == y.kind && x.path == y.path; });
}

bool SameSettings(const AppState& a, const AppState& b)
{
    return a.viewMode == b.viewMode && a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight &&
           a.treeWidth == b.treeWidth && a.showHiddenFiles == b.showHiddenFiles &&
           a.autoExpandTree == b.autoExpandTree && a.openInNewWindow == b.openInNewWindow &&
           a.sizesInBytes == b.sizesInBytes && a.classicAddressBar == b.classicAddressBar &&
           a.showExtensionAsType == b.showExtensionAsType && SameLists(a.recentLocations, b.recentLocations) &&
           SameLists(a.bookmarkList, b.bookmarkList);
}

} // namespace

// The input holds the three files in order, each ended by a form feed; a file the input
// does not reach is missing.
FUZZ_TARGET(settings_files)
{
    static const SettingsFolder folder;
    const std::vector<std::string_view> parts = fuzz::Split(input, '\f');
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        std::filesystem::remove(folder.HostPathOf(kFiles[i]));
        if (i < parts.size())
            std::ofstream(folder.HostPathOf(kFiles[i]), std::ios::binary) << parts[i];
    }

    AppState read;
    read.programFolder = folder.windowsPath;
    ReadSettingsFiles(read);
    FUZZ_CHECK(read.recentLocations.size() <= kMaxRecentLocations);
    for (const auto* list : {&read.recentLocations, &read.bookmarkList}) {
        for (const Location& place : *list)
            FUZZ_CHECK(IsPlaceKind(place.kind));
    }

    WriteSettingsFiles(read);
    std::string written[std::size(kFiles)];
    for (std::size_t i = 0; i < std::size(kFiles); ++i)
        written[i] = Contents(folder.HostPathOf(kFiles[i]));
    AppState again;
    again.programFolder = folder.windowsPath;
    ReadSettingsFiles(again);
    FUZZ_CHECK(SameSettings(read, again));
    WriteSettingsFiles(again);
    for (std::size_t i = 0; i < std::size(kFiles); ++i)
        FUZZ_CHECK(Contents(folder.HostPathOf(kFiles[i])) == written[i]);
}
