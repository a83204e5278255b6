/*
 * Paints the two-ring 3-D edge. drawRing fills one-pixel lines along a rectangle's four sides.
 * drawBevel draws an outer ring and an inner ring in palette colours, swapping light and dark when
 * sunken, and returns the rectangle inset by BevelWidth.
 */
#include "widgets/Bevel.h"

#include <QPainter>
#include <QPalette>

namespace {

// One ring of the edge: top and left lines in topLeft, bottom and right in bottomRight.
void drawRing(QPainter* painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // An empty rectangle, such as the inner ring of a 1-pixel-wide rect, draws nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // The bottom and right lines are drawn last, so the bottomRight colour wins at the top-right
    // and bottom-left corners.
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

QRect drawBevel(QPainter* painter, const QRect& rect, const QPalette& palette, bool sunken)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor midlight = palette.color(QPalette::Midlight);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Shadow);

    const QRect outer = rect;
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    if (sunken) {
        drawRing(painter, outer, shadow, light);
        drawRing(painter, inner, dark, midlight);
    } else {
        drawRing(painter, outer, light, shadow);
        drawRing(painter, inner, midlight, dark);
    }
    // A 20x10 rect at 0,0 gives the 16x6 area at 2,2.
    return rect.adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
}
