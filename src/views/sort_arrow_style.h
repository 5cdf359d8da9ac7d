// The header's sort arrow drawn the way the header's state reads: up for an ascending
// column, down for a descending one.
#pragma once

#include <QProxyStyle>

// Qt hands the style "sort down" for an ascending column (an arrow pointing at the larger
// items below), so every style draws it the other way round from ours. This style swaps
// the two before the application's style draws the arrow; everything else it leaves to
// the application's style.
class SortArrowStyle final : public QProxyStyle {
public:
    explicit SortArrowStyle(QObject* parent);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
