// Windows and dialogs that browser windows open but that live in folders above the frame
// (search, preferences, help). The application fills these in at start, so the frame
// includes none of them; a command whose service is missing shows disabled.
#pragma once

#include <functional>
#include <string>

#include "model/path_list_ref.h"

class CFileManager;
class QWidget;

struct FrameServices {
    // Opens a search results window for `folders` and `text`, searching names only, in
    // the place of `owner`.
    std::function<void(CFileManager& owner, PathListRef folders, const std::u16string& text)> openSearchWindow;
    // Opens the search dialog, modeless, with a look-in folder and an empty search text.
    std::function<void(const std::u16string& lookIn)> openSearchDialog;
    // Runs the Preferences dialog over the six preference flags; true when the user
    // chose OK and the flags were stored.
    std::function<bool(QWidget* parent)> editPreferences;
    // Shows help topic `topic` for `window` (1: browser windows, 2: search windows).
    std::function<void(QWidget* window, int topic)> showHelp;
};

// The one set of the process.
FrameServices& frameServices();
