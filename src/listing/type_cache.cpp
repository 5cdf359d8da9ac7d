#include "type_cache.h"

#include <algorithm>
#include <iterator>

#include "platform/base/name_compare.h"

namespace {

// Keys of the fixed entries. Lower-cased extensions cannot collide with them: an
// extension holds no dot, and no name holds a backslash.
constexpr std::u16string_view kFolderKey = u".";
constexpr std::u16string_view kNoExtensionKey = u"";
constexpr std::u16string_view kServerKey = u"\\";
constexpr std::u16string_view kShareKey = u"\\\\";
constexpr std::u16string_view kProgramKey = u"exe";
constexpr std::u16string_view kShortcutKey = u"lnk";

// Extensions are lowered into a buffer on the stack, so a look-up allocates nothing; a
// host name has at most 255 bytes, so any extension fits.
constexpr std::size_t kMaxKey = MAX_PATH;

std::u16string_view LastExtension(std::u16string_view name)
{
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

} // namespace

TypeCache::TypeCache(TypeSource source) : source_(source)
{
}

void TypeCache::SetSource(TypeSource source)
{
    std::lock_guard lock(mutex_);
    source_ = source;
}

TypeInfo TypeCache::Make(const WCHAR* path, DWORD attributes) const
{
    SHFILEINFOW shell;
    if (source_.fileInfo)
        source_.fileInfo(path, attributes, &shell, sizeof shell,
                         SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_TYPENAME);
    TypeInfo info;
    info.iconIndex = shell.iIcon;
    std::copy(std::begin(shell.szTypeName), std::end(shell.szTypeName) - 1, info.typeName);
    info.typeName[std::size(info.typeName) - 1] = 0;

    const std::u16string_view extension = LastExtension(path);
    const std::size_t length = std::min(extension.size(), std::size(info.extensionText) - 1);
    std::transform(extension.begin(), extension.begin() + static_cast<std::ptrdiff_t>(length), info.extensionText,
                   UpperAsciiCase);
    info.extensionText[length] = 0;
    return info;
}

const TypeInfo& TypeCache::FindOrMake(std::u16string_view key, const WCHAR* path, DWORD attributes)
{
    // The shell is asked with the lock held, so that two workers meeting a new extension
    // at once make one entry and ask once.
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(key); found != entries_.end())
        return found->second;
    return entries_.emplace(std::u16string(key), Make(path, attributes)).first->second;
}

void TypeCache::Seed()
{
    {
        std::lock_guard lock(mutex_);
        if (!entries_.empty())
            return;
    }
    FindOrMake(kFolderKey, u"a", FILE_ATTRIBUTE_DIRECTORY);
    FindOrMake(kNoExtensionKey, u"a", 0);
    FindOrMake(kServerKey, u"\\\\a", 0);
    FindOrMake(kShareKey, u"\\\\a\\a", 0);
    FindOrMake(kProgramKey, u".exe", 0);

    // Shortcuts show the shell's link overlay rather than an icon read from each file.
    std::lock_guard lock(mutex_);
    TypeInfo shortcut = Make(u".lnk", 0);
    shortcut.iconIndex = source_.overlayIndex ? source_.overlayIndex(nullptr, IDO_SHGIOI_SHARE) : 0;
    entries_.emplace(std::u16string(kShortcutKey), shortcut);
}

const TypeInfo& TypeCache::ForItem(const WCHAR* name, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FindOrMake(kFolderKey, u"a", FILE_ATTRIBUTE_DIRECTORY);
    const std::u16string_view full(name);
    if (full.find(u'.') == std::u16string_view::npos)
        return FindOrMake(kNoExtensionKey, u"a", 0);

    const std::u16string_view extension = LastExtension(full);
    char16_t lowered[kMaxKey];
    const std::size_t length = std::min(extension.size(), kMaxKey);
    std::transform(extension.begin(), extension.begin() + static_cast<std::ptrdiff_t>(length), lowered,
                   FoldAsciiCase<WCHAR>);
    return FindOrMake(std::u16string_view(lowered, length), name, 0);
}

const TypeInfo& TypeCache::ForDriveRoot(const WCHAR* rootPath)
{
    return FindOrMake(rootPath, rootPath, 0);
}

const TypeInfo& TypeCache::ForServer()
{
    return FindOrMake(kServerKey, u"\\\\a", 0);
}

const TypeInfo& TypeCache::ForShare()
{
    return FindOrMake(kShareKey, u"\\\\a\\a", 0);
}

TypeCache& SharedTypeCache()
{
    // Never destroyed: detached workers may still look types up while the process ends,
    // and records point into the entries until then.
    static TypeCache* const cache = new TypeCache;
    return *cache;
}
