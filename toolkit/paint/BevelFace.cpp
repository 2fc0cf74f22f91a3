/*
 * Draws a one-line or etched two-line outline from the palette's Dark and Light colours, swapping
 * which goes first when raised.
 */
#include "BevelFace.h"

#include "Painting.h"

#include <QPalette>

namespace painting {

void paintBevel(QPainter& p, const QRect& rect, const QPalette& palette, bool raised, bool frame)
{
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    const QColor first = raised ? light : shadow;
    const QColor second = raised ? shadow : light;
    if (frame) {
        // An etched frame: two outlines, one pixel apart.
        frame3D(p, rect.adjusted(0, 0, -1, -1), first, second);
        frame3D(p, rect.adjusted(1, 1, 0, 0), second, first);
    } else {
        frame3D(p, rect, first, second);
    }
}

}  // namespace painting
