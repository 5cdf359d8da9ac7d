// An icon drawn from one of our SVG drawings at a fixed set of pixel sizes, each size
// drawn the first time something asks for it: a screen of one density uses one of them,
// and a new window shows sooner without drawing the others. Every request is answered as
// an icon holding all the drawings from the start would answer it, so nothing looks
// different.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>

#include <memory>

class QSvgRenderer;

class SvgIconEngine : public QIconEngine {
public:
    // `sizes`: the pixel sizes of the square drawings the icon offers.
    SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer, QList<int> sizes);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The size of the drawing a request for `wanted` is answered with.
    int SizeFor(const QSize& wanted) const;
    // The drawings so far, among them the one that answers `wanted`.
    const QIcon& DrawnFor(const QSize& wanted);

    std::shared_ptr<QSvgRenderer> renderer;
    QList<int> sizes;
    QList<int> drawnSizes;
    QIcon drawn;
};
