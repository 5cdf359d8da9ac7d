/*
 * Renders an SVG drawing into square pixmaps only as sizes are asked for, and answers Qt's icon
 * queries from them. SizeFor picks the drawing size, DrawnFor renders that size once into the
 * shared QIcon, and pixmap and paint let that QIcon pick and scale among the renders so far.
 */
#include "svg_icon_engine.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QPixmap Render(QSvgRenderer& renderer, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}

} // namespace

SvgIconEngine::SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer, QList<int> sizes)
    : renderer(std::move(renderer)),
      sizes(std::move(sizes))
{
}

int SvgIconEngine::SizeFor(const QSize& wanted) const
{
    // An icon of drawings answers with the smallest drawing that covers the area asked
    // for, else with its largest drawing.
    const int wantedArea = wanted.width() * wanted.height();
    int covering = 0;
    int largest = 0;
    for (int size : sizes) {
        // With sizes 16, 24 and 32, a 20x20 request (area 400) gets 24, since 576 >= 400; a 48x48
        // request finds no cover and gets 32.
        if (size * size >= wantedArea && (!covering || size < covering))
            covering = size;
        largest = std::max(largest, size);
    }
    return covering ? covering : largest;
}

const QIcon& SvgIconEngine::DrawnFor(const QSize& wanted)
{
    const int size = SizeFor(wanted);
    // Zero means no size answers the request, so nothing is rendered.
    if (size && !drawnSizes.contains(size)) {
        drawn.addPixmap(Render(*renderer, size));
        drawnSizes.append(size);
    }
    return drawn;
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return DrawnFor(size).pixmap(size, 1.0, mode, state);
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const QPaintDevice* device = painter->device();
    // A 16x16 rect at ratio 2 asks for a 32x32 drawing; with no device, the application's ratio is
    // used.
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    // The picture is taken at the density of the device painted on.
    DrawnFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    QSize actual(SizeFor(size), SizeFor(size));
    // A drawing larger than the request is reported scaled down to fit.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    // The drawings are all of the normal, off look; the others are made from them.
    QList<QSize> available;
    if (mode == QIcon::Normal && state == QIcon::Off)
        for (int size : sizes)
            available.append(QSize(size, size));
    return available;
}

bool SvgIconEngine::isNull()
{
    return sizes.isEmpty();
}

QIconEngine* SvgIconEngine::clone() const
{
    return new SvgIconEngine(*this);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("SvgIconEngine");
}
