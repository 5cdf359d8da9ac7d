// Opening documents and starting the helper programs the file manager offers.
//
// The program asks for Windows programs by name; each stands for its role here:
// "notepad.exe" the default text editor, "explorer.exe" the default file manager,
// "cmd.exe" a terminal emulator in the working directory, "diskmgmt.msc" a disk
// utility, and "rundll32.exe" with "shell32.dll,OpenAs_RunDLL " + path our own
// "Open with" chooser. A document opens with the desktop's default application for its
// MIME type. Nothing is ever run through a shell: programs get their arguments as an
// argument vector, so no file name can turn into a command.
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

// Results of 32 and below are failures.
inline constexpr std::intptr_t SE_ERR_FNF = 2;
inline constexpr std::intptr_t SE_ERR_PNF = 3;
inline constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;
// What a successful call answers.
inline constexpr std::intptr_t kShellExecuteSuccess = 42;

// `file` is a Windows-form document or folder path (relative ones resolve against
// `directory`) or one of the program names above. `parameters` is the path given to
// "notepad.exe" and "explorer.exe" (quotes around it are optional) or the chooser's
// argument. `directory` is the working directory; `owner`, `verb` and `show` are
// accepted for the callers' sake. Answers SE_ERR_NOASSOC when no application is
// associated with the document's type, SE_ERR_FNF or SE_ERR_PNF when it does not exist.
// The chooser is a modal dialog: call from the user-interface thread.
std::intptr_t ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
