/*
 * Serves the rows of a search results list straight from the job's result slots, without copying
 * them. SetRowCount reveals newly filled slots, rowCount, data and ItemName read the slot of a
 * row, and only a name edit is accepted: it goes to the renamer, after which the rows are reported
 * reordered.
 */
#include "search/search_results_model.h"

#include "platform/kernel/shown_names.h"

SearchResultsModel::SearchResultsModel(const SearchJob& job, Renamer renamer, QObject* parent)
    : OwnerDataModel(ListColumnCount, parent),
      job(job),
      renamer(std::move(renamer))
{
}

void SearchResultsModel::SetRowCount(int count)
{
    // A count that does not grow is ignored: with 5 rows, 3 does nothing, while 8 inserts rows 5
    // to 7.
    if (count <= rows)
        return;
    beginInsertRows({}, rows, count - 1);
    rows = count;
    endInsertRows();
}

const WCHAR* SearchResultsModel::ItemName(int row) const
{
    return row >= 0 && row < rows ? Record(row).name : nullptr;
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows)
        return {};
    const SearchResult& item = Record(index.row());
    // Only the folder column's text is built here, as a shown path; every other column and role
    // comes from RecordData.
    if (index.column() == FolderColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
        return QString::fromStdU16String(ShownPath(item.folder));
    return RecordData(item, index.column(), role);
}

bool SearchResultsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only a committed edit of the name column on a shown row goes to the renamer.
    if (role != Qt::EditRole || !index.isValid() || index.column() != NameColumn || index.row() >= rows)
        return false;
    if (!renamer(value.toString()))
        return false;
    // The renamed hit may stand on another row by now.
    RowsReordered();
    return true;
}

Qt::ItemFlags SearchResultsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}
