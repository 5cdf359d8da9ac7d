#include "file_list_model.h"

#include "resources/strings/window_texts.h"

FileListModel::FileListModel(QObject* parent) : OwnerDataModel(kColumnCount, parent)
{
}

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

const WCHAR* FileListModel::ItemName(int row) const
{
    if (loading_ || !list_ || row < 0 || row >= list_->GetSize())
        return nullptr;
    return (*list_)[row].name;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (loading_)
        return 1;
    return list_ ? list_->GetSize() : 0;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (loading_) {
        if (role == Qt::DisplayRole && index.column() == NameColumn)
            return QStringView(kLoadingText).toString();
        return {};
    }
    if (!list_ || index.row() >= list_->GetSize())
        return {};
    return RecordData((*list_)[index.row()], index.column(), role);
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (loading_)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
