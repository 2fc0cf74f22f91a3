#pragma once

#include <QRect>
#include <QString>

class QFont;
class QPainter;
class QPalette;

namespace painting {

// A tool button's face: raised, or sunk with its caption one pixel down and to the right while
// pressed; the caption on one line in `font`, etched when the button is disabled.
void paintSpeedButton(QPainter& p, const QRect& rect, const QPalette& palette, const QFont& font, bool enabled,
                      bool down, const QString& caption);

}  // namespace painting
