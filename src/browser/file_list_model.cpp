/*
 * Serves the browser's list view from a FileList it reads but never owns, switching between one
 * placeholder row while a listing runs and the records once they arrive. Committed name edits go
 * to the renamer given at construction; the model itself never changes a record. ShowLoading has
 * to run before the list on show is replaced or freed.
 */
#include "file_list_model.h"

#include "platform/ui/translated_text.h"
#include "resources/strings/window_texts.h"

FileListModel::FileListModel(Renamer renamer, QObject* parent)
    : OwnerDataModel(kColumnCount, parent),
      renamer_(std::move(renamer))
{
}

void FileListModel::ShowLoading()
{
    beginResetModel();
    // Dropped here rather than later, because the browser frees the old list when the new one
    // arrives, before calling ShowList, so the model must not still point at it.
    list_ = nullptr;
    loading_ = true;
    endResetModel();
}

void FileListModel::ShowList(const FileList* list, bool drives)
{
    beginResetModel();
    list_ = list;
    loading_ = false;
    drives_ = drives;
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
    // The placeholder is one row even when there is no list at all.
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
            return WindowText(kLoadingText);
        return {};
    }
    if (!list_ || index.row() >= list_->GetSize())
        return {};
    const FileDetail& item = (*list_)[index.row()];
    // A drive without a label opens its editor empty, and committing it empty leaves the drive
    // unlabelled.
    if (drives_ && role == Qt::EditRole && index.column() == NameColumn) {
        const auto label = list_->driveLabels.find(item.driveLetter);
        return label == list_->driveLabels.end() ? QString() : QString::fromStdU16String(label->second);
    }
    return RecordData(item, index.column(), role);
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != NameColumn || loading_ || !list_ ||
        index.row() >= list_->GetSize())
        return false;
    return renamer_(index.row(), value.toString());
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (loading_)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Names are edited only when the Rename command starts it, never by a click.
    if (index.column() == NameColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}
