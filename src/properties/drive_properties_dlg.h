// The properties of one drive: its name with the label, type, file system and capacity,
// with a bar of the used share that turns yellow and then red as free space runs short.
// Gathered once when the window is made.
#pragma once

#include <string>

#include "properties/properties_dlg.h"

class CDrivePropertiesDlg : public CPropertiesDlg {
    Q_OBJECT
public:
    explicit CDrivePropertiesDlg(QWidget* parent);

    // The drive's root, such as "C:\".
    std::u16string root;

    // Fills in the fields and shows the window.
    // False when the drive cannot be asked: a volume that does not answer is reported in
    // the error box first, free space that cannot be read is not. The caller then
    // deletes the dialog.
    bool Create();

private:
    void ShowUsedSpace(ULONGLONG freeToCaller, ULONGLONG total);
};
