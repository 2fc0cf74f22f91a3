#include "SpeedButtonFace.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace painting {

void paintSpeedButton(QPainter& p, const QRect& rect, const QPalette& palette, const QFont& font, bool enabled,
                      bool down, const QString& caption)
{
    qDrawWinButton(&p, rect, palette, down, &palette.brush(QPalette::Button));
    if (caption.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // Whole pixels: the etched caption is two exact passes, which smoothing would blur together.
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    p.setFont(crisp);
    const QRect text = rect.translated(down ? 1 : 0, down ? 1 : 0);
    if (enabled) {
        p.setPen(palette.color(QPalette::Active, QPalette::ButtonText));
        p.drawText(text, flags, caption);
        return;
    }
    // The system's highlight and shadow, whatever state the button's own palette group is in.
    p.setPen(palette.color(QPalette::Active, QPalette::Light));
    p.drawText(text.translated(1, 1), flags, caption);
    p.setPen(palette.color(QPalette::Active, QPalette::Dark));
    p.drawText(text, flags, caption);
}

}  // namespace painting
