// The rows of a search results list, read on demand from the job's result slots.
//
// Row i shows the record in slot i. The model copies nothing: the row count grows when
// the list view's timer sees new hits, and only the new rows are inserted, so rows
// already on show are not drawn again.
#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include "search/engine/search_job.h"

class SearchResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn = 0, SizeColumn, DateColumn, TypeColumn, FolderColumn, ColumnCount };

    // Asked when an edited name is committed; answers whether the record took it.
    using Renamer = std::function<bool(int row, const QString& newName)>;

    SearchResultsModel(const SearchJob& job, Renamer renamer, QObject* parent = nullptr);

    // Shows the first `count` slots; the count never shrinks.
    void SetRowCount(int count);
    // The records were reordered in their slots: every row is drawn again and the
    // selection stays at the same row positions.
    void RowsReordered();

    const SearchResult& Record(int row) const { return *job.results[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QIcon Icon(int iconIndex, bool dimmed) const;

    const SearchJob& job;
    Renamer renamer;
    int rows = 0;
    mutable QHash<int, QIcon> icons;
    mutable QHash<int, QIcon> dimmedIcons;
};
