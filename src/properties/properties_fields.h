// What every properties dialog shows the same way: the name in bold with the window
// title after it, and the type text and icon of a path.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

class QDialog;
class QIcon;

// Puts `name` into the name field in the bold face the dialogs share, and makes the
// title "Properties of " + name.
void ShowNameAndTitle(QDialog& dialog, std::u16string_view name);

// The shell's type text of `path` into the type field and its icon into the icon
// control; either stays empty when the shell cannot tell.
void ShowTypeAndIcon(QDialog& dialog, const std::u16string& path);

// What the file and folder dialogs show of the item at `path`: the path, the name and
// title, type and icon, and the three times ("Unknown" where the system keeps none, as
// for a share). False when the item cannot be looked up, with nothing filled in.
bool ShowItemEntry(QDialog& dialog, const std::u16string& path, WIN32_FIND_DATAW& entry);

// The text after the last backslash of `path`.
std::u16string_view LastName(std::u16string_view path);
