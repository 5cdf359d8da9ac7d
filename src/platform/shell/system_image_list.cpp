#include "system_image_list.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "icon_registry.h"
#include "icon_theme.h"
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
    // The theme is settled once, before the first icon is looked up in it.
    static bool themeSettled = false;
    if (!themeSettled) {
        UseCompleteIconTheme();
        themeSettled = true;
    }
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

// The drawing of `icon` filling a `size` square. Asked for a size it lacks, an icon gives
// its nearest smaller drawing, which would sit small in the middle of the cell (Qt's own
// drive images exist at 16 pixels only); a larger drawing is scaled down instead, else
// the largest one up, so that every row and tile of a view lines up and is filled.
QPixmap FullSizePixmap(const QIcon& icon, int size)
{
    QPixmap image = icon.pixmap(size, size);
    const QSizeF target(size, size);
    if (image.deviceIndependentSize() == target)
        return image;
    QSize larger;
    for (const QSize& available : icon.availableSizes())
        if (available.width() >= size && available.height() >= size &&
            (larger.isEmpty() || available.width() < larger.width()))
            larger = available;
    if (!larger.isEmpty())
        image = icon.pixmap(larger);
    const qreal ratio = image.devicePixelRatio();
    QPixmap framed((target * ratio).toSize());
    framed.setDevicePixelRatio(ratio);
    framed.fill(Qt::transparent);
    const QSizeF drawn = image.deviceIndependentSize().scaled(target, Qt::KeepAspectRatio);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF corner((target.width() - drawn.width()) / 2, (target.height() - drawn.height()) / 2);
    painter.drawPixmap(QRectF(corner, drawn), image, QRectF(image.rect()));
    return framed;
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
        pixmap = FullSizePixmap(icon, iconSize_);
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
