// Names as a person sees and types them.
//
// Inside the program a name keeps the form that Windows-style paths need: the characters
// \ : * ? " < > | that a Linux name may hold stand in as U+F000 + the character, and a
// byte that is no UTF-8 as a lone surrogate (host_path.h). A person sees the real
// characters and types them, so every widget that shows or takes a name or a path goes
// through these functions, and the stand-ins never reach the screen.
//
// What stays as it is inside: control characters (a line break must not break a row or
// a title in two), and the lone surrogates of bytes that are no UTF-8, which the text
// widgets keep as they are (drawn as a replacement mark) and hand back unchanged, so an
// edit that leaves them alone renames nothing by accident.
#pragma once

#include <string>
#include <string_view>

// The text a person sees for the name `name`; TypedName(ShownName(name)) == name.
std::u16string ShownName(std::u16string_view name);
// The name a person means by the text `text` typed as one name (rename, new folder).
std::u16string TypedName(std::u16string_view text);

// The text a person sees for the path `path`: each name shown as ShownName shows it.
// A name holding a backslash reads like two names here; it is the one name a typed
// drive path cannot spell (a host path can: "/dir/m\n").
std::u16string ShownPath(std::u16string_view path);
// The path a person means by the typed text `text`: backslashes (and slashes) separate
// names and the colon of a leading drive letter stays, every other character is a
// character of a name.
std::u16string TypedPath(std::u16string_view text);
