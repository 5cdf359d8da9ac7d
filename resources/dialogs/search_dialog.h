// IDD_SEARCH: the "Search" dialog.
#pragma once

#include "platform/ui/dialog_template.h"

extern const DialogTemplate searchDialogTemplate;
