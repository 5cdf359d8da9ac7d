#include "file_list_model.h"

#include <QPainter>
#include <QPixmap>

#include "list_columns.h"
#include "platform/shell/system_image_list.h"

namespace {

QString Text(const WCHAR* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

const char* const kHeadings[FileListModel::ColumnCount] = {"Name", "Size", "Date Modified", "Type"};

} // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

void FileListModel::ShowLoading()
{
    beginResetModel();
    list_ = nullptr;
    loading_ = true;
    endResetModel();
}

void FileListModel::ShowList(const FileList* list)
{
    beginResetModel();
    list_ = list;
    loading_ = false;
    endResetModel();
}

void FileListModel::RowsReordered()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (loading_)
        return 1;
    return list_ ? list_->GetSize() : 0;
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    if (loading_) {
        if (role == Qt::DisplayRole && column == NameColumn)
            return QStringLiteral("Loading...");
        return {};
    }
    if (!list_ || index.row() >= list_->GetSize())
        return {};
    const FileDetail& item = (*list_)[index.row()];
    const bool hidden = (item.attributes & FILE_ATTRIBUTE_HIDDEN) != 0;

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case NameColumn:
            return QString::fromUtf16(item.name);
        case SizeColumn:
            return QString::fromUtf16(item.sizeText);
        case DateColumn:
            return QString::fromUtf16(item.dateText);
        default:
            return Text(item.typeText);
        }
    case Qt::DecorationRole:
        if (column == NameColumn)
            return Icon(item.iconIndex, hidden);
        return {};
    case Qt::TextAlignmentRole:
    case Qt::ForegroundRole:
        return CellLookData(column, SizeColumn, hidden, role);
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeadingData(kHeadings, SizeColumn, section, orientation, role);
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (loading_)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QIcon FileListModel::Icon(int iconIndex, bool dimmed) const
{
    auto& cache = dimmed ? dimmedIcons_ : icons_;
    const auto found = cache.constFind(iconIndex);
    if (found != cache.constEnd())
        return *found;
    // The shared image lists: the small one for details, the extra-large one for icons.
    QIcon icon;
    for (const int list : {SHIL_SMALL, SHIL_EXTRALARGE}) {
        QPixmap pixmap = SHGetImageList(list)->Pixmap(iconIndex);
        if (pixmap.isNull())
            continue;
        if (dimmed) {
            // Half transparent, as items marked for a move are drawn.
            QPixmap faded(pixmap.size());
            faded.setDevicePixelRatio(pixmap.devicePixelRatio());
            faded.fill(Qt::transparent);
            QPainter painter(&faded);
            painter.setOpacity(0.5);
            painter.drawPixmap(0, 0, pixmap);
            painter.end();
            pixmap = faded;
        }
        icon.addPixmap(pixmap);
    }
    cache.insert(iconIndex, icon);
    return icon;
}
