#include "search/search_results_model.h"

#include <QPainter>

#include "browser/list_columns.h"
#include "platform/shell/system_image_list.h"

namespace {

constexpr const char* kHeadings[] = {"Name", "Size", "Date Modified", "Type", "Folder"};

} // namespace

SearchResultsModel::SearchResultsModel(const SearchJob& job, Renamer renamer, QObject* parent)
    : QAbstractTableModel(parent), job(job), renamer(std::move(renamer))
{
}

void SearchResultsModel::SetRowCount(int count)
{
    if (count <= rows)
        return;
    beginInsertRows({}, rows, count - 1);
    rows = count;
    endInsertRows();
}

void SearchResultsModel::RowsReordered()
{
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows; }

int SearchResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows)
        return {};
    const SearchResult& item = Record(index.row());
    const bool hidden = (item.attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case NameColumn:
            return QString::fromUtf16(item.name);
        case SizeColumn:
            return QString::fromUtf16(item.sizeText);
        case DateColumn:
            return QString::fromUtf16(item.dateText);
        case TypeColumn:
            return item.typeText ? QString::fromUtf16(item.typeText) : QString();
        default:
            return QString::fromStdU16String(item.folder);
        }
    case Qt::DecorationRole:
        if (index.column() == NameColumn)
            return Icon(item.iconIndex, hidden);
        return {};
    case Qt::TextAlignmentRole:
    case Qt::ForegroundRole:
        return CellLookData(index.column(), SizeColumn, hidden, role);
    default:
        return {};
    }
}

bool SearchResultsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != NameColumn || index.row() >= rows)
        return false;
    if (!renamer(index.row(), value.toString()))
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeadingData(kHeadings, SizeColumn, section, orientation, role);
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

QIcon SearchResultsModel::Icon(int iconIndex, bool dimmed) const
{
    auto& cache = dimmed ? dimmedIcons : icons;
    const auto found = cache.constFind(iconIndex);
    if (found != cache.constEnd())
        return *found;
    QIcon icon = SystemImageIcon(iconIndex);
    if (dimmed) {
        QIcon faded;
        for (const int size : {16, 48}) {
            const QPixmap plain = icon.pixmap(size);
            QPixmap pixmap(plain.size());
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setOpacity(0.5);
            painter.drawPixmap(0, 0, plain);
            painter.end();
            faded.addPixmap(pixmap);
        }
        icon = faded;
    }
    cache.insert(iconIndex, icon);
    return icon;
}
