/*
 * Answers how headings and cells look for the models that share the file list's columns, returning
 * an empty QVariant for anything else so each model can fall through to its own data.
 */
#include "list_columns.h"

#include <QApplication>
#include <QPalette>
#include <QString>

QVariant ColumnHeadingData(std::span<const char* const> headings, int sizeColumn, int section,
                           Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || static_cast<std::size_t>(section) >= headings.size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(headings[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == sizeColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant CellLookData(int column, int sizeColumn, bool hidden, int role)
{
    if (role == Qt::TextAlignmentRole && column == sizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The palette's disabled text brush keeps dimmed rows in the style's own colours.
    if (role == Qt::ForegroundRole && hidden)
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return {};
}
