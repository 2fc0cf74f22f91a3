/*
 * Paints a bevelled panel: it fills the panel, then draws each bevel that is not None as a
 * one-pixel frame and shrinks the rectangle by a pixel, so the caption sits inside whatever frames
 * were drawn.
 */
#include "PanelFace.h"

#include "Painting.h"

#include <QPainter>
#include <QPalette>

namespace painting {

void paintPanel(QPainter& p, const QRect& rect, const QPalette& palette, bool enabled, PanelCut outer, PanelCut inner,
                const QString& caption)
{
    p.fillRect(rect, palette.color(QPalette::Button));
    QRect r = rect;
    for (PanelCut cut : {outer, inner}) {
        if (cut == PanelCut::None)
            continue;
        // A lowered cut swaps the light and dark colours, putting the shadow on the top and left.
        const bool lowered = cut == PanelCut::Lowered;
        frame3D(p, r, palette.color(lowered ? QPalette::Dark : QPalette::Light),
                palette.color(lowered ? QPalette::Light : QPalette::Dark));
        r.adjust(1, 1, -1, -1);
    }
    p.setPen(palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

}  // namespace painting
