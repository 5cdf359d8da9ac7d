// Linux names through the program's Windows-style paths: every name on disk, whatever its
// bytes, becomes a name in a path and maps back to the very same bytes, so that the file
// it names can always be reached again; and the name a person is shown, typed back,
// is the same name.
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/kernel/host_name_codec.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/shown_names.h"

namespace {

constexpr std::string_view kDriveRoot = "/tw-fuzz-drive";

void NameMapsBack(std::string_view name)
{
    const std::u16string decoded = DecodeHostName(name);
    FUZZ_CHECK(EncodeHostName(decoded) == name);
    FUZZ_CHECK(decoded.size() <= name.size());
    if (name.find('/') == std::string_view::npos)
        FUZZ_CHECK(EncodeHostName(TypedName(ShownName(decoded))) == name);

    // The allocation-free form agrees, and writes nothing past a buffer however small.
    const std::size_t capacity = name.empty() ? 0 : static_cast<unsigned char>(name[0]) % (name.size() + 2);
    const auto buffer = std::make_unique<char16_t[]>(capacity);
    const std::size_t length = DecodeHostNameInto(name, buffer.get(), capacity);
    FUZZ_CHECK(length == decoded.size());
    if (capacity > 0) {
        const std::size_t kept = std::min(length, capacity - 1);
        FUZZ_CHECK(decoded.compare(0, kept, buffer.get(), kept) == 0 && buffer[kept] == u'\0');
    }
}

// A host path below a drive (names of the input between slashes, as a folder holds
// them) reaches its Windows form and back unchanged.
void PathMapsBack(std::string_view input)
{
    std::string hostPath(kDriveRoot);
    for (std::string_view name : fuzz::Split(input, '/')) {
        if (name.empty() || name == "." || name == ".." || name.size() > 255 || name.find('\0') != name.npos)
            return;
        hostPath += '/';
        hostPath += name;
    }
    if (hostPath.size() >= 4096)
        return;
    std::u16string windowsPath;
    FUZZ_CHECK(FromHostPath(hostPath, windowsPath));
    FUZZ_CHECK(windowsPath.starts_with(u"D:\\"));
    std::string back;
    FUZZ_CHECK(ToHostPath(windowsPath, back));
    FUZZ_CHECK(back == hostPath);
}

} // namespace

FUZZ_TARGET(host_names)
{
    fuzz::UseFuzzDrives();
    NameMapsBack(input);
    PathMapsBack(input);
}
