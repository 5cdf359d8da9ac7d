// The properties of one file: path, type, size and times, gathered once when the window
// is made.
#pragma once

#include <string>

#include "properties/properties_dlg.h"

class CFilePropertiesDlg : public CPropertiesDlg {
    Q_OBJECT
public:
    explicit CFilePropertiesDlg(QWidget* parent);

    // The file's full path.
    std::u16string path;

    // Fills in the fields and shows the window. False, with nothing shown, when the file
    // cannot be looked up (it vanished); the caller then deletes the dialog.
    bool Create();
};
