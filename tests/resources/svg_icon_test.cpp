// Our drawings as icons: each size is drawn when first asked for, and yet every answer is
// the one an icon holding all its drawings from the start gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <ostream>
#include <vector>

#include "resources/menu_builder.h"
#include "support/test_app.h"

// Lets gtest print a QSize as width x height in failure messages; it stays outside the anonymous
// namespace so that lookup from gtest finds it beside QSize.
void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}

namespace {

// The reference icon: every listed size is rendered into its own transparent, antialiased square
// pixmap and added to the icon before any request is made.
QIcon AllDrawnUpFront(const QString& path, const QList<int>& sizes)
{
    QSvgRenderer renderer(path);
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // Ending the painter finishes the drawing before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Paints through QIcon::paint rather than asking for a pixmap, so the placement inside `rect` is
// compared too; the canvas is 80 by 80 logical pixels at the given ratio.
QImage Painted(const QIcon& icon, const QRect& rect, qreal ratio, QIcon::Mode mode, QIcon::State state)
{
    QImage image(QSize(80, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode, state);
    return image;
}

struct Drawing {
    const char* path;
    QList<int> sizes;
};

TEST(SvgIcon, AnswersEveryRequestAsAnIconDrawnUpFront)
{
    test_support::TestApp();
    const std::vector<Drawing> drawings = {
        {":/icons/program.svg", {16, 24, 32, 48, 64, 128, 256}},
        {":/icons/go_back.svg", {24, 48}},
    };
    // Requests fall below, between, on and above the drawn sizes, and two of them are not square.
    const std::vector<QSize> requests = {{8, 8},   {16, 16}, {20, 20},   {24, 24}, {30, 30}, {48, 48},
                                         {64, 64}, {70, 70}, {300, 300}, {24, 16}, {16, 48}};
    for (const Drawing& drawing : drawings) {
        const QString path = QString::fromLatin1(drawing.path);
        const QIcon upFront = AllDrawnUpFront(path, drawing.sizes);
        // One icon answers every request in turn; fresh ones answer a first request each.
        const QIcon lazy = SvgIcon(path, drawing.sizes);
        ASSERT_FALSE(lazy.isNull());
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                SCOPED_TRACE(testing::Message() << drawing.path << " mode " << mode << " state " << state);
                EXPECT_EQ(lazy.availableSizes(mode, state), upFront.availableSizes(mode, state));
                for (const QSize& size : requests) {
                    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
                    EXPECT_EQ(lazy.actualSize(size, mode, state), upFront.actualSize(size, mode, state));
                    for (qreal ratio : {1.0, 2.0}) {
                        const QPixmap expected = upFront.pixmap(size, ratio, mode, state);
                        // The shared lazy icon has already answered earlier requests, while a
                        // fresh one answers this one first, so neither order may change the
                        // pixmap.
                        for (const QIcon& icon : {lazy, SvgIcon(path, drawing.sizes)}) {
                            const QPixmap answer = icon.pixmap(size, ratio, mode, state);
                            EXPECT_EQ(answer.devicePixelRatio(), expected.devicePixelRatio());
                            EXPECT_EQ(answer.size(), expected.size());
                            EXPECT_TRUE(answer.toImage() == expected.toImage());
                        }
                        // Bounding the size to 70 keeps the rectangle, offset by (3, 5), inside
                        // the 80 by 80 canvas: a request of 300 becomes 70 and ends at 73 by 75.
                        const QRect rect(QPoint(3, 5), size.boundedTo(QSize(70, 70)));
                        EXPECT_TRUE(Painted(SvgIcon(path, drawing.sizes), rect, ratio, mode, state) ==
                                    Painted(upFront, rect, ratio, mode, state));
                    }
                }
            }
        }
    }
}

// A path that names no drawing gives a null icon, even with a size listed.
TEST(SvgIcon, IsNullForAMissingDrawing)
{
    test_support::TestApp();
    EXPECT_TRUE(SvgIcon(QStringLiteral(":/icons/no_such_drawing.svg"), {16}).isNull());
}

} // namespace
