// The properties of several selected items: how many they are, and what they hold,
// counted live.
#pragma once

#include "model/path_list_ref.h"
#include "properties/counting_properties_dlg.h"

class CMultiPropertiesDlg : public CCountingPropertiesDlg {
    Q_OBJECT
public:
    explicit CMultiPropertiesDlg(QWidget* parent);

    // The selected items; the dialog holds this reference while it exists.
    PathListRef items;

    // Fills in the name, starts the count and shows the window.
    void Create();
};
