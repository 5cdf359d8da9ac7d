#include "typed_place.h"

#include "platform/base/name_compare.h"
#include "platform/base/path_forms.h"
#include "platform/kernel/shown_names.h"
#include "platform/shell/desktop_paths.h"
#include "resources/strings/window_texts.h"

Location TypedPlace(const std::u16string& text)
{
    // The two places answer to their English names and to the names windows show.
    const auto names = [&text](std::u16string_view english) {
        return EqualsFolded(text, english) || EqualsFolded(text, Translated(kWindowTextContext, english));
    };
    if (names(kComputerText))
        return {Computer, u""};
    if (names(kNetworkText))
        return {Network, u""};
    // A place written the desktop's way (/usr/share, ~/Documents, smb://server/share)
    // names a drive or network path; anything else is one, in which a person types the
    // real characters of names.
    std::u16string path;
    if (!DrivePathOfDesktopPlace(text, {}, path))
        path = TypedPath(text);
    path = WithTrailingBackslash(std::move(path));
    return {IsServerPlacePath(path) ? Server : Folder, std::move(path)};
}
