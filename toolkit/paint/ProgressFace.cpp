/*
 * Paints a progress bar as the style's groove plus one solid highlight rectangle. Its length is
 * the done share of the contents' length, and it is anchored at the start or the far end depending
 * on orientation, direction and inversion.
 */
#include "ProgressFace.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace painting {

void paintSmoothProgress(QPainter& p, const QStyleOptionProgressBar& option, const QStyle& style, const QWidget* widget)
{
    QStyleOptionProgressBar groove = option;
    groove.rect = style.subElementRect(QStyle::SE_ProgressBarGroove, &option, widget);
    style.drawControl(QStyle::CE_ProgressBarGroove, &groove, &p, widget);

    // Computed in 64 bits so that maximum minus minimum cannot overflow int; an empty or inverted
    // range, or no progress, leaves just the groove.
    const qint64 range = qint64(option.maximum) - option.minimum;
    const qint64 done = qint64(option.progress) - option.minimum;
    if (range <= 0 || done <= 0)
        return;
    const QRect contents = style.subElementRect(QStyle::SE_ProgressBarContents, &option, widget);
    const bool vertical = !(option.state & QStyle::State_Horizontal);
    const int length = vertical ? contents.height() : contents.width();
    // Clamped to the range and truncated: progress 33 of 0..100 over 150 pixels of contents gives
    // 33*150/100 = 49 pixels.
    const int filled = int(std::min(done, range) * length / range);
    if (filled <= 0)
        return;
    // Vertical bars grow upwards, horizontal ones in the writing direction.
    bool fromFarEnd = vertical || option.direction == Qt::RightToLeft;
    if (option.invertedAppearance)
        fromFarEnd = !fromFarEnd;
    QRect bar = contents;
    if (vertical) {
        if (fromFarEnd)
            bar.setTop(contents.bottom() - filled + 1);
        else
            bar.setHeight(filled);
    } else {
        if (fromFarEnd)
            bar.setLeft(contents.right() - filled + 1);
        else
            bar.setWidth(filled);
    }
    p.fillRect(bar, option.palette.brush(QPalette::Highlight));
}

}  // namespace painting
