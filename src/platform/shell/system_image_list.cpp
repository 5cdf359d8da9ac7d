#include "system_image_list.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "icon_registry.h"
#include "shell_icon_handle.h"

namespace {

// A white tile with a bent arrow, the mark that tells a shortcut from its target.
QPixmap DrawShortcutArrow(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), unit));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0.5 * unit, 0.5 * unit, 15 * unit, 15 * unit));

    QPainterPath shaft;
    shaft.moveTo(4 * unit, 13 * unit);
    shaft.cubicTo(4 * unit, 8 * unit, 6 * unit, 6 * unit, 10 * unit, 6 * unit);
    painter.setPen(QPen(QColor(0x1a, 0x5f, 0xb4), 2.2 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shaft);

    QPainterPath head;
    head.moveTo(13.5 * unit, 6 * unit);
    head.lineTo(9 * unit, 2.5 * unit);
    head.lineTo(9 * unit, 9.5 * unit);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1a, 0x5f, 0xb4));
    painter.drawPath(head);
    return pixmap;
}

QIcon MakeIcon(const IconSource& source)
{
    if (source.shortcutArrow) {
        QIcon icon;
        for (int size : {16, 32, 48})
            icon.addPixmap(DrawShortcutArrow(size));
        return icon;
    }
    for (const QString& name : {source.themeName, source.genericName}) {
        if (name.isEmpty())
            continue;
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return icon;
    }
    return QApplication::style()->standardIcon(source.fallback);
}

std::vector<QIcon>& IconCache()
{
    static std::vector<QIcon> icons;
    return icons;
}

} // namespace

QIcon SystemImageIcon(int index)
{
    IconSource source;
    if (!IconSourceAt(index, source))
        return {};
    auto& icons = IconCache();
    if (icons.size() <= static_cast<std::size_t>(index))
        icons.resize(static_cast<std::size_t>(index) + 1);
    QIcon& icon = icons[static_cast<std::size_t>(index)];
    if (icon.isNull())
        icon = MakeIcon(source);
    return icon;
}

QPixmap SystemImageList::Pixmap(int index) const
{
    if (index < 0)
        return {};
    if (pixmaps_.size() <= static_cast<std::size_t>(index))
        pixmaps_.resize(static_cast<std::size_t>(index) + 1);
    QPixmap& pixmap = pixmaps_[static_cast<std::size_t>(index)];
    if (pixmap.isNull()) {
        const QIcon icon = SystemImageIcon(index);
        if (icon.isNull())
            return {};
        // Themes without this exact size give a smaller image; it is centred at full size
        // so that every row and tile of a view lines up.
        QPixmap image = icon.pixmap(iconSize_, iconSize_);
        if (image.width() != iconSize_ || image.height() != iconSize_) {
            QPixmap framed(iconSize_, iconSize_);
            framed.fill(Qt::transparent);
            QPainter painter(&framed);
            const QPixmap scaled = image.width() > iconSize_ || image.height() > iconSize_
                                       ? image.scaled(iconSize_, iconSize_, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                       : image;
            painter.drawPixmap((iconSize_ - scaled.width()) / 2, (iconSize_ - scaled.height()) / 2, scaled);
            image = framed;
        }
        pixmap = image;
    }
    return pixmap;
}

SystemImageList* SHGetImageList(int imageList)
{
    static SystemImageList small(16);
    static SystemImageList large(32);
    static SystemImageList extraLarge(48);
    switch (imageList) {
    case SHIL_LARGE:
        return &large;
    case SHIL_EXTRALARGE:
        return &extraLarge;
    default:
        return &small;
    }
}

QIcon IconFromHandle(HICON icon)
{
    return icon ? SystemImageIcon(icon->iconIndex) : QIcon();
}
