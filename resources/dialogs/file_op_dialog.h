// IDD_FILE_OP: the progress window of a copy, move or delete.
#pragma once

#include "platform/ui/dialog_template.h"

inline constexpr int IDD_FILE_OP = 143;
inline constexpr int IDC_FILE_OP_PROGRESS = 1008;
inline constexpr int IDC_FILE_OP_VERB = 1011;   // "Copying", "Moving", "Deleting"
inline constexpr int IDC_FILE_OP_SOURCE = 1012; // the top-level item in hand
inline constexpr int IDC_FILE_OP_TO = 1013;     // "to"
inline constexpr int IDC_FILE_OP_DESTINATION = 1014;
inline constexpr int IDC_FILE_OP_STATUS = 1015; // "%d of %d item%c (%s) done"

extern const DialogTemplate fileOpDialogTemplate;
