#include "typed_place.h"

#include "platform/base/name_compare.h"
#include "platform/base/path_forms.h"
#include "platform/shell/desktop_paths.h"
#include "resources/strings/window_texts.h"

Location TypedPlace(const std::u16string& text)
{
    // The two places answer to their English names and to the names windows show.
    const auto names = [&text](std::u16string_view english) {
        return EqualsFolded(text, english) || EqualsFolded(text, Translated(kWindowTextContext, english));
    };
    if (names(kComputerText))
        return {LocationKind::Computer, u""};
    if (names(kNetworkText))
        return {LocationKind::Network, u""};
    // A place written the desktop's way (/usr/share, ~/Documents, smb://server/share)
    // names a drive or network path; anything else is one, in which a person types the
    // real characters of names.
    std::u16string path = WithTrailingBackslash(DrivePathOfTypedPlace(text));
    return {IsServerPlacePath(path) ? LocationKind::Server : LocationKind::Folder, std::move(path)};
}
