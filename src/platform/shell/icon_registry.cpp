/*
 * Hands out one stable index for each distinct IconSource and gives the source back for an index.
 * Both calls share one function-local registry behind a mutex, so either may be called from any
 * thread. Indexes grow from zero in the order sources are first asked for, and none is removed or
 * reused.
 */
#include "icon_registry.h"

#include <QHash>

#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<IconSource> sources;
    QHash<QString, int> indexes;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Packs all four fields into one hash key, with the enum as its number and the arrow flag as 1 or
// 0.
QString KeyOf(const IconSource& source)
{
    return source.themeName + u'\n' + source.genericName + u'\n' + QString::number(source.fallback) + u'\n' +
           (source.shortcutArrow ? u'1' : u'0');
}

} // namespace

int IconIndexFor(const IconSource& source)
{
    const QString key = KeyOf(source);
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const auto found = registry.indexes.constFind(key);
    if (found != registry.indexes.constEnd())
        return *found;
    // The new index is the vector's size before the push, so sources[index] always holds the
    // source that the key maps to.
    const int index = static_cast<int>(registry.sources.size());
    registry.sources.push_back(source);
    registry.indexes.insert(key, index);
    return index;
}

bool IconSourceAt(int index, IconSource& source)
{
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (index < 0 || static_cast<std::size_t>(index) >= registry.sources.size())
        return false;
    source = registry.sources[static_cast<std::size_t>(index)];
    return true;
}
