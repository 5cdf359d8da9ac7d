// The model contract of the item lists: an owner-data table whose rows are read on
// demand from records the owner keeps.
//
// The model holds no item data: the row count is set in one call and every cell is
// produced from the record when a view asks for it, so a listing of any size shows at
// once and a re-sort costs one repaint. The icon and details views share one model.
// Subclasses say how many rows there are and where row i's record is; the columns, their
// headings, the cells of the listing fields and the icons are the same for every list.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include "model/record_cells.h"
#include "platform/base/win_types.h"
#include "platform/kernel/shown_names.h"
#include "views/list_columns.h"

class OwnerDataModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `columnCount` columns from the start of the column table.
    explicit OwnerDataModel(int columnCount, QObject* parent = nullptr);

    // The zero-terminated name of row `row`'s record, answered from the record without
    // making a text; null for a row that stands for no record ("Loading...").
    virtual const WCHAR* ItemName(int row) const = 0;
    // Whether an edited name starts with only the part before its extension selected;
    // a text that is no file name (a drive's label) starts wholly selected.
    virtual bool EditSelectsStem() const { return true; }

    // The records were reordered where they lie: every row is drawn again, and the
    // selection stays at the same row positions.
    void RowsReordered();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // A cell of the name, size, date and type columns, with the row's icon and look, for
    // any record with the listing fields.
    template <class Record>
    QVariant RecordData(const Record& item, int column, int role) const;

private:
    // The row's icon from the shared image lists: the small one for details, the
    // extra-large one for icons. Made once per index, plain and dimmed.
    QIcon Icon(int iconIndex, bool dimmed) const;

    int columns_;
    mutable QHash<int, QIcon> icons_;
    mutable QHash<int, QIcon> dimmedIcons_;
};

template <class Record>
QVariant OwnerDataModel::RecordData(const Record& item, int column, int role) const
{
    const bool hidden = (item.attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case NameColumn:
            return QString::fromStdU16String(ShownName(item.name));
        case SizeColumn:
            return QString::fromStdU16String(SizeCellText(item));
        case DateColumn:
            return QString::fromStdU16String(DateCellText(item));
        case TypeColumn:
            return item.typeText ? QString::fromUtf16(item.typeText) : QString();
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (column == NameColumn)
            return Icon(item.iconIndex, hidden);
        return {};
    case Qt::TextAlignmentRole:
    case Qt::ForegroundRole:
        return CellLookData(column, hidden, role);
    default:
        return {};
    }
}
