// The Exec line of a desktop entry: its quoting, and its field codes expanded into the
// argument vector of one launch. The result goes to the program directly, never through
// a shell, so a file name can never become part of a command: a field code that stands
// alone is an argument of its own, and one inside a larger quoted argument, which the
// entry means for a shell ("sh -c \"wc -c %f > log\""), is quoted for that shell.
#pragma once

#include <QString>
#include <QStringList>

struct DesktopEntry;

// Words of the line: spaces separate them; inside double quotes, \" \` \$ and \\ stand
// for the second character. An unterminated quote gives no words at all.
QStringList SplitExecLine(const QString& exec);

// Program and arguments for opening `files` (local paths or URLs) with the entry:
// %f %u the first file, %F %U all files, %i "--icon" and the icon, %c the name, %k the
// entry's file, %% a percent sign; deprecated codes are dropped. A line without a file
// code opens no file, as the entry declares. Empty when the line is unusable, or when a
// value would land where its quoting for the shell cannot be vouched for.
QStringList ExpandExecLine(const DesktopEntry& entry, const QStringList& files);
