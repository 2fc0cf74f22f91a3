/*
 * Draws a one-pixel bevel outline as four one-pixel fills, so the painter's pen plays no part;
 * empty or inverted rectangles draw nothing.
 */
#include "Painting.h"

#include <QPainter>

namespace painting {

void frame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), bottomRight);
}

}  // namespace painting
