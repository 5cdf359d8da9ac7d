// IDD_FILE_OP_ERROR: "Warning", the question a file operation asks when a call fails.
#pragma once

#include "platform/ui/dialog_template.h"

inline constexpr int IDD_FILE_OP_ERROR = 144;
inline constexpr int IDC_QUESTION_ICON = 1000;
inline constexpr int IDC_ERROR_PROBLEM = 1016; // "There was a problem while trying to ...:"
inline constexpr int IDC_ERROR_PATH = 1017;
inline constexpr int IDC_ERROR_TEXT = 1018; // the system's text, two lines high
inline constexpr int IDC_ERROR_TRY_AGAIN = 1019;
inline constexpr int IDC_ERROR_SKIP = 1021;
inline constexpr int IDC_ERROR_ABORT = 1022;
inline constexpr int IDC_ERROR_SKIP_ALL = 1023;

extern const DialogTemplate fileOpErrorDialogTemplate;
