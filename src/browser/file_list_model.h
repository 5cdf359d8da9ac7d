// The rows of a file browser, read on demand from the FileList on show.
//
// The model holds no item data: the row count is set in one call and every cell is
// produced from the record when a view asks for it, so a listing of any size shows at
// once and a re-sort costs one repaint. The icon and details views share one model.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include "model/file_list.h"

class FileListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn = 0, SizeColumn, DateColumn, TypeColumn, ColumnCount };

    explicit FileListModel(QObject* parent = nullptr);

    // Shows one "Loading..." row.
    void ShowLoading();
    // Shows the records of `list` (not owned; null shows nothing). Resets the views,
    // which clears their selection and focus.
    void ShowList(const FileList* list);
    // The records were reordered where they lie: every row is drawn again, and the
    // selection stays at the same row positions.
    void RowsReordered();

    bool IsLoading() const { return loading_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QIcon Icon(int iconIndex, bool dimmed) const;

    const FileList* list_ = nullptr;
    bool loading_ = false;
    // Icons by image-list index, plain and dimmed, made once per index.
    mutable QHash<int, QIcon> icons_;
    mutable QHash<int, QIcon> dimmedIcons_;
};
