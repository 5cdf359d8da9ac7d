// Dialog layouts as data: ids, texts, positions and sizes in dialog units, styles.
//
// Each dialog's template is a constant in resources/dialogs/; one builder
// (dialog_builder.h) turns a template into Qt widgets, converting dialog units with the
// dialog font's metrics, and controls are found again by their numeric id.
#pragma once

#include <span>

#include "platform/kernel/win_types.h"

enum class ControlClass {
    Button,       // push button, default push button, check box, radio button, group box (by style)
    Static,       // text, icon, frame or etched line (by style)
    Edit,
    ComboBox,
    ListBox,
    ListView,
    TreeView,
    ProgressBar,
    Custom,       // placeholder the dialog class replaces with its own widget
};

struct DialogItem {
    int id;
    ControlClass controlClass;
    const char16_t* text;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
};

struct DialogTemplate {
    int id;
    const char16_t* caption;
    int cx;
    int cy;
    DWORD style;
    const char16_t* fontFace; // nullptr: the system's message font
    int fontPoints;
    std::span<const DialogItem> items;
};
