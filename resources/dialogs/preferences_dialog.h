// IDD_PREFERENCES: "Preferences", the seven preference check boxes.
#pragma once

#include "platform/ui/dialog_template.h"

extern const DialogTemplate preferencesDialogTemplate;
