/*
 * Gives every list model the same column count, headings and row icons; subclasses supply the
 * rows. Icons are built only when first asked for, one per image index, and kept in two caches,
 * one plain and one dimmed. Later calls for that index reuse the cached icon.
 */
#include "views/owner_data_model.h"

#include <QPainter>
#include <QPixmap>

#include "platform/shell/system_image_list.h"

OwnerDataModel::OwnerDataModel(int columnCount, QObject* parent) : QAbstractTableModel(parent), columns_(columnCount)
{
}

void OwnerDataModel::RowsReordered()
{
    // An empty model emits nothing: with zero rows, index(rows - 1, ...) would be invalid.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns_ - 1));
}

int OwnerDataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant OwnerDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeadingData(columns_, section, orientation, role);
}

QIcon OwnerDataModel::Icon(int iconIndex, bool dimmed) const
{
    auto& cache = dimmed ? dimmedIcons_ : icons_;
    const auto found = cache.constFind(iconIndex);
    if (found != cache.constEnd())
        return *found;
    QIcon icon;
    // Each image list adds one pixmap at its own size, so the QIcon serves the small or
    // extra-large size on request. A missing pixmap is skipped, and an icon with no pixmaps is
    // still cached.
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
