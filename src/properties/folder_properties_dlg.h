// The properties of one folder or network share: its path, type and times, and what it
// holds, counted live.
#pragma once

#include <string>

#include "properties/counting_properties_dlg.h"

class CFolderPropertiesDlg : public CCountingPropertiesDlg {
    Q_OBJECT
public:
    explicit CFolderPropertiesDlg(QWidget* parent);

    // The folder, without a trailing backslash; a share is its server path and name.
    std::u16string path;

    // Fills in what is known at once, starts the count and shows the window. False,
    // with nothing shown, when the folder cannot be looked up; the caller then deletes
    // the dialog.
    bool Create();
};
