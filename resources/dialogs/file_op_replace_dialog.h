// IDD_FILE_OP_REPLACE: "File Replace", the question about an existing destination.
#pragma once

#include "platform/ui/dialog_template.h"

inline constexpr int IDD_FILE_OP_REPLACE = 145;
inline constexpr int IDC_REPLACE_ICON = 1000;
inline constexpr int IDC_REPLACE_PATH = 1017;
inline constexpr int IDC_REPLACE_MESSAGE = 1018; // "The destination file already exists:"
inline constexpr int IDC_REPLACE_REPLACE = 1019;
inline constexpr int IDC_REPLACE_DONT = 1020;
inline constexpr int IDC_REPLACE_ABORT = 1021;
inline constexpr int IDC_REPLACE_FOR_ALL = 1022; // "Do this for all remaining items"

extern const DialogTemplate fileOpReplaceDialogTemplate;
