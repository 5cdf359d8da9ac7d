/*
 * A proxy style that swaps SortUp and SortDown on a copy of the header option, then hands it to
 * the base style. Only the sort arrow is drawn differently.
 */
#include "sort_arrow_style.h"

#include <QStyleOptionHeader>

// No base style is passed, so QProxyStyle draws with the application's style.
SortArrowStyle::SortArrowStyle(QObject* parent)
{
    setParent(parent);
}

void SortArrowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    // Any other element, or an option that is not a header option, is passed on unchanged.
    if (element != PE_IndicatorHeaderArrow || header == nullptr) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QStyleOptionHeader flipped = *header;
    if (header->sortIndicator == QStyleOptionHeader::SortUp)
        flipped.sortIndicator = QStyleOptionHeader::SortDown;
    else if (header->sortIndicator == QStyleOptionHeader::SortDown)
        flipped.sortIndicator = QStyleOptionHeader::SortUp;
    QProxyStyle::drawPrimitive(element, &flipped, painter, widget);
}
