// The rows of a search results list, read on demand from the job's result slots, in the
// five columns name, size, date modified, type and folder.
//
// Row i shows the record in slot i. The model copies nothing: the row count grows when
// the list view's timer sees new hits, and only the new rows are inserted, so rows
// already on show are not drawn again.
#pragma once

#include <functional>

#include "search/engine/search_job.h"
#include "views/owner_data_model.h"

class SearchResultsModel : public OwnerDataModel {
    Q_OBJECT

public:
    // Asked when an edited name is committed; answers whether the record took it.
    using Renamer = std::function<bool(const QString& newName)>;

    SearchResultsModel(const SearchJob& job, Renamer renamer, QObject* parent = nullptr);

    // Shows the first `count` slots; the count never shrinks.
    void SetRowCount(int count);

    const SearchResult& Record(int row) const { return *job.results[row]; }

    const WCHAR* ItemName(int row) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const SearchJob& job;
    Renamer renamer;
    int rows = 0;
};
