// Opening items and starting the programs the file manager offers, by what the user
// means: an item with the program of its type, a file in the text editor, a terminal in
// a folder, the disk utility. A document opens with the desktop's default application
// for its MIME type. Nothing is ever run through a shell: programs get their arguments
// as an argument vector, so no file name can turn into a command.
//
// Paths are the program's own (C:\dir\file, \\server\share\file); a program is given the
// host path of a local item and an smb:// address for an item on a share.
#pragma once

#include <QString>

#include <string_view>

#include "application_launch.h"

// Opens the item at `path` with the default application of its type, `folder` as the
// working directory. NoHandler when no application takes the type, which is when the
// user is asked to choose one.
LaunchResult OpenDocument(std::u16string_view path, std::u16string_view folder);

// Opens the file at `path` in the desktop's text editor.
LaunchResult OpenInTextEditor(std::u16string_view path, std::u16string_view folder);

// Starts the terminal emulator in `folder`.
LaunchResult OpenTerminalIn(std::u16string_view folder);

// Starts the desktop's disk utility.
LaunchResult StartDiskUtility();

// What the menus call the programs above; empty when none is installed.
QString TextEditorName();
QString TerminalName();
bool DiskUtilityInstalled();

// A file for which the user chooses an application: what the application is given, the
// file's type and the working directory.
struct FileToOpen {
    QString argument;
    QString mimeType;
    QString workingDirectory;
};
// NotFound when the item is not there or has no form a program can take.
LaunchResult DescribeFileToOpen(std::u16string_view path, std::u16string_view folder, FileToOpen& file);
