// IDD_INPUT: the one-line input box; its caption and prompt are set by the caller.
#pragma once

#include "platform/ui/dialog_template.h"

inline constexpr int IDD_INPUT = 156;
inline constexpr int IDC_INPUT_PROMPT = 1028;
inline constexpr int IDC_INPUT_ANSWER = 1029;

extern const DialogTemplate inputDialogTemplate;
