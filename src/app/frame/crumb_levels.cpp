#include "crumb_levels.h"

namespace {

constexpr char16_t kNetworkLabel[] = u"Network";
constexpr char16_t kComputerLabel[] = u"Computer";

bool IsNetwork(const CrumbLevels& crumbs)
{
    return crumbs.rootLabel == kNetworkLabel;
}

} // namespace

CrumbLevels CrumbLevelsOf(int kind, const std::u16string& path)
{
    CrumbLevels crumbs;
    const bool network = kind == Network || (!path.empty() && path[0] == u'\\');
    crumbs.rootLabel = network ? kNetworkLabel : kComputerLabel;
    std::u16string level;
    for (char16_t c : path) {
        if (c != u'\\') {
            level += c;
        } else if (!level.empty()) {
            crumbs.levels.push_back(std::move(level));
            level.clear();
        }
    }
    if (!level.empty())
        crumbs.levels.push_back(std::move(level));
    return crumbs;
}

Location CrumbPlace(const CrumbLevels& crumbs, int index)
{
    const bool network = IsNetwork(crumbs);
    if (index <= 0)
        return {network ? Network : Computer, u""};
    std::u16string path = network ? u"\\\\" : u"";
    for (int i = 0; i < index && i < static_cast<int>(crumbs.levels.size()); ++i)
        path += crumbs.levels[static_cast<std::size_t>(i)] + u'\\';
    return {network && index == 1 ? Server : Folder, std::move(path)};
}
