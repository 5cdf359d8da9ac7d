// The three settings files in the program's folder: "settings" (the ten settings on one
// line), "recently-used" and "bookmarks" (one "%d;%s" line per place).
//
// The files are 8-bit text, one byte per character (ISO 8859-1), lines written with
// CR LF and read up to LF with the CR before it dropped. A path character above U+00FF
// has no byte of its own, so it is written as "?" and four upper-case hex digits of its
// UTF-16 code unit ("?4E2D"); lone surrogates of undecodable host names round-trip the
// same way. No real path can be mistaken for that form: "?" is never part of a valid
// path (a host name's "?" is itself carried as U+F03F, which is escaped), and the
// escape is read back only for values above U+00FF, which a byte cannot hold. Every
// line of Latin-1 characters is written byte for byte as before.
#pragma once

#include <string>
#include <string_view>

#include "state/app_state.h"

// The folder part of `modulePath` up to and including its last backslash; empty when it
// has none, so the files are then looked for in the current folder.
std::u16string ProgramFolderOf(std::u16string_view modulePath);
// The folder of the running executable.
std::u16string FindProgramFolder();
// Where the three files live: `programFolder` when this user may write there, so a copy
// run from a folder of its own (a build folder, a portable copy) keeps its settings
// beside it; otherwise, and always for a program installed into the system's program
// folders (root may write /usr/bin, but what it left there would outlive the package),
// the user's own config folder, where they survive and never mix with another user's.
// `programFolder` again when that cannot be had.
std::u16string SettingsFolderFor(std::u16string_view programFolder);

// Sets the ten settings to their defaults and empties both lists, then reads the files in
// `state.programFolder`. A file that is missing or cannot be read is skipped silently. A
// list line whose kind names no place (only a hand-edited file has one) is left out.
// Temporaries that a killed save left in the folder are removed first.
void ReadSettingsFiles(AppState& state);

// Writes the three files into `state.programFolder`. Each file replaces the old one only
// once it is completely written, so a failure never leaves a half-written file, and
// nothing found at a file's name, a link included, is written through; a file that
// cannot be written is skipped silently and the others are still written.
void WriteSettingsFiles(const AppState& state);
