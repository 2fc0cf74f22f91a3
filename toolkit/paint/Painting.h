#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace painting {

// A one-pixel outline: the left column and the top row in `topLeft`, the right column and the
// bottom row in `bottomRight`. The bottom-left corner belongs to the first, the top-right to the
// second, as when both are drawn as two strokes from corner to corner.
void frame3D(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

}  // namespace painting
