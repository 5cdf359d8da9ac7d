// What the file list and the search results, which share its columns and add their
// own, answer alike about headings and cells.
#pragma once

#include <QVariant>
#include <span>

// Heading data of column `section`: its text from `headings`, aligned left, but for the
// size heading, which lines up with its right-aligned numbers. Nothing for rows, for
// sections past the headings or for other roles.
QVariant ColumnHeadingData(std::span<const char* const> headings, int sizeColumn, int section,
                           Qt::Orientation orientation, int role);

// How a cell looks: sizes aligned right, hidden items drawn dimmed, like items marked
// for a move. Nothing for roles other than alignment and text colour.
QVariant CellLookData(int column, int sizeColumn, bool hidden, int role);
