// Files on the desktop's clipboard and in drags between programs: the formats the
// desktops agree on, written for every program to read and read from any of them.
#pragma once

#include <string>
#include <vector>

class QMimeData;

struct TransferredFiles {
    std::vector<std::u16string> paths;
    // Cut rather than copied: the program that pastes moves the files.
    bool cut = false;
};

// New data for the clipboard or a drag: text/uri-list, x-special/gnome-copied-files
// ("copy" or "cut" and the URIs), text/plain with the paths and, after a cut,
// application/x-kde-cutselection, for the desktops that look there. The caller owns it.
QMimeData* NewMimeDataOfFiles(const std::vector<std::u16string>& paths, bool cut);

// The local files that `data` names, and whether they were cut; false when it names
// none. The clipboard of one desktop says "cut" in x-special/gnome-copied-files, of
// another in application/x-kde-cutselection beside text/uri-list.
bool FilesOfMimeData(const QMimeData& data, TransferredFiles& files);
