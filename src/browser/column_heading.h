// The column headings of the file list, which the search results share and extend.
#pragma once

#include <QVariant>
#include <span>

// Heading data of column `section`: its text from `headings`, aligned left, but for the
// size heading, which lines up with its right-aligned numbers. Nothing for rows, for
// sections past the headings or for other roles.
QVariant ColumnHeadingData(std::span<const char* const> headings, int sizeColumn, int section,
                           Qt::Orientation orientation, int role);
