// How the shared delegate draws a cell, on the offscreen platform.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include "support/test_app.h"
#include "views/item_delegate.h"

namespace {

// Counts the pixels of `image` that have exactly `colour`.
int PixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000u) == (colour | 0xff000000u);
    return count;
}

TEST(ItemDelegate, SelectedIconsKeepTheirOwnColours)
{
    test_support::TestApp();
    QPixmap icon(48, 48);
    icon.fill(Qt::red);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QIcon(icon), QStringLiteral("photo.png")));

    for (const bool iconCells : {true, false}) {
        ItemDelegate delegate(iconCells, nullptr);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 80);
        option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active;
        option.decorationSize = iconCells ? QSize(48, 48) : QSize(16, 16);
        option.decorationPosition = iconCells ? QStyleOptionViewItem::Top : QStyleOptionViewItem::Left;
        QImage cell(option.rect.size(), QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        delegate.paint(&painter, option, model.index(0, 0));
        painter.end();
        const int side = option.decorationSize.width();
        // A tint would leave no pixel of the icon's own red.
        EXPECT_GE(PixelsOf(cell, qRgb(255, 0, 0)), side * side * 3 / 4) << "icon cells: " << iconCells;
    }
}

} // namespace
