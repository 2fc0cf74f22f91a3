#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QPalette;

namespace painting {

enum class PanelCut { None, Lowered, Raised };

// A panel: button face, an outer and an inner bevel of one pixel each (or none), and the
// caption centred both ways, greyed when the panel is disabled.
void paintPanel(QPainter& p, const QRect& rect, const QPalette& palette, bool enabled, PanelCut outer, PanelCut inner,
                const QString& caption);

}  // namespace painting
