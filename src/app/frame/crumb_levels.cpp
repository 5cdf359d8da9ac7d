/*
 * Splits a place's path into address-bar levels and maps a button index back to a place.
 * CrumbPlace tells network from local only by the root label that CrumbLevelsOf chose.
 */
#include "crumb_levels.h"

#include "resources/strings/window_texts.h"

namespace {

bool IsNetwork(const CrumbLevels& crumbs)
{
    return crumbs.rootLabel == kNetworkText;
}

} // namespace

CrumbLevels CrumbLevelsOf(LocationKind kind, const std::u16string& path)
{
    CrumbLevels crumbs;
    // A leading backslash makes the path a network one whatever `kind` says.
    const bool network = kind == LocationKind::Network || (!path.empty() && path[0] == u'\\');
    crumbs.rootLabel = network ? kNetworkText : kComputerText;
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
        return {network ? LocationKind::Network : LocationKind::Computer, u""};
    std::u16string path = network ? u"\\\\" : u"";
    for (int i = 0; i < index && i < static_cast<int>(crumbs.levels.size()); ++i)
        path += crumbs.levels[static_cast<std::size_t>(i)] + u'\\';
    return {network && index == 1 ? LocationKind::Server : LocationKind::Folder, std::move(path)};
}
