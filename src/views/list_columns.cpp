/*
 * Answers the header and cell roles that the list models share, taking heading texts from the
 * column table. A section, column or role it does not handle gets an empty QVariant, so Qt uses
 * its own default.
 */
#include "views/list_columns.h"

#include <QApplication>
#include <QPalette>
#include <QString>

QVariant ColumnHeadingData(int columnCount, int section, Qt::Orientation orientation, int role)
{
    // Both bounds are checked: `columnCount` is the caller's, and reading kListColumns at
    // ListColumnCount or beyond would run off the table.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount || section >= ListColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(kListColumns[section].heading);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == SizeColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant CellLookData(int column, bool hidden, int role)
{
    if (role == Qt::TextAlignmentRole && column == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole && hidden)
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return {};
}
