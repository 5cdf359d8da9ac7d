// The rows of a file browser, read on demand from the FileList on show, in the four
// columns name, size, date modified and type.
#pragma once

#include "model/file_list.h"
#include "views/owner_data_model.h"

class FileListModel : public OwnerDataModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 4;

    explicit FileListModel(QObject* parent = nullptr);

    // Shows one "Loading..." row.
    void ShowLoading();
    // Shows the records of `list` (not owned; null shows nothing). Resets the views,
    // which clears their selection and focus.
    void ShowList(const FileList* list);

    const WCHAR* ItemName(int row) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const FileList* list_ = nullptr;
    bool loading_ = false;
};
