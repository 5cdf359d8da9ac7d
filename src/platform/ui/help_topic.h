// Which page of the help F1 opens, for every window of the process.
//
// A window names its topic; one that names none (a question box, say) answers with the
// topic of the window it belongs to, and so on up to a window without an owner. Where no
// window up the line names one, the help opens at its contents.
#pragma once

#include <functional>

class QWidget;

// The topic that stands for the contents of the help.
inline constexpr int kHelpContents = 0;
// A dialog's topic: this base plus the number of its template.
inline constexpr int kDialogHelpBase = 0x20000;

void SetHelpTopic(QWidget* window, int topic);
// The topic for `window`: its own, or that of the first owner up the line that names one.
int HelpTopicFor(const QWidget* window);

// From now on F1 in any window of the process calls `show` with the active window and
// its topic; the key goes no further.
void InstallHelpKey(std::function<void(QWidget* window, int topic)> show);
