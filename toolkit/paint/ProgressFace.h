#pragma once

class QPainter;
class QStyle;
class QStyleOptionProgressBar;
class QWidget;

namespace painting {

// A progress bar filled in one piece rather than in the style's blocks: the style's groove,
// then the highlight over the share of the contents the progress has reached, from the bar's
// start (the left, or the bottom of a vertical bar; the other end where it is inverted or
// written from the right).
void paintSmoothProgress(QPainter& p, const QStyleOptionProgressBar& option, const QStyle& style, const QWidget* widget);

}  // namespace painting
