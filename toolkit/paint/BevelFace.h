#pragma once

#include <QRect>

class QPainter;
class QPalette;

namespace painting {

// A box outline one pixel wide, shadow at the top and left and highlight at the bottom and
// right (the other way round when raised), or an etched frame of two; no fill.
void paintBevel(QPainter& p, const QRect& rect, const QPalette& palette, bool raised, bool frame);

}  // namespace painting
