// The rows of a file browser, read on demand from the FileList on show, in the four
// columns name, size, date modified and type.
#pragma once

#include <functional>

#include "model/file_list.h"
#include "views/owner_data_model.h"

class FileListModel : public OwnerDataModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 4;

    // Asked when an edited name is committed; answers whether the record took it.
    using Renamer = std::function<bool(int row, const QString& text)>;

    FileListModel(Renamer renamer, QObject* parent);

    // Shows one "Loading..." row.
    void ShowLoading();
    // Shows the records of `list` (not owned; null shows nothing). Resets the views,
    // which clears their selection and focus, and closes an editor without committing.
    // `drives`: the rows are drives, whose edited text is their bare label.
    void ShowList(const FileList* list, bool drives);

    const WCHAR* ItemName(int row) const override;
    bool EditSelectsStem() const override { return !drives_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Renamer renamer_;
    const FileList* list_ = nullptr;
    bool loading_ = false;
    bool drives_ = false;
};
