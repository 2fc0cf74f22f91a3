/*
 * Lays out and paints an empty three-dimensional chart. chartPlot splits the area inside a
 * one-pixel border into two parts: a title strip sized by the title font's line height, and a
 * front plotting rectangle with a back copy shifted up and right by the wall depth. paintChart
 * takes that layout to fill and frame the panel, then draw the title, the two walls, the back
 * frame and the axes.
 */
#include "ChartFace.h"

#include "Painting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <cmath>

namespace painting {

QFont chartTitleFont()
{
    QFont f(QStringLiteral(u"ＭＳ Ｐ明朝"));
    f.setPointSize(9);
    return f;
}

ChartPlot chartPlot(const QRect& rect, int titleLines)
{
    ChartPlot g;
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    const QFontMetrics fm(chartTitleFont());
    // The title starts four pixels below the inner top and is one font line high per title line;
    // zero lines give an empty strip.
    g.title = QRect(inner.left(), inner.top() + 4, inner.width(), fm.height() * titleLines);
    const int marginX = int(std::lround(inner.width() * 0.03));
    const int top = g.title.bottom() + 1 + 4;
    const int bottom = inner.bottom() - int(std::lround(inner.height() * 0.04));
    const QRect area(QPoint(inner.left() + marginX, top), QPoint(inner.right() - marginX, bottom));
    // For a 200 by 100 area the depth is 15: front is 185 by 85, starting 15 below the area's top,
    // and back shifts it by (15, -15), so back meets the area's top and right edges.
    g.depth = int(std::lround(std::min(area.width(), area.height()) * 0.15));
    g.front = QRect(area.left(), area.top() + g.depth, area.width() - g.depth, area.height() - g.depth);
    g.back = g.front.translated(g.depth, -g.depth);
    return g;
}

void paintChart(QPainter& p, const QRect& rect, const QPalette& palette, const QStringList& title,
                const QColor& leftWall, const QColor& bottomWall)
{
    p.fillRect(rect, palette.color(QPalette::Button));
    frame3D(p, rect, palette.color(QPalette::Light), palette.color(QPalette::Dark));

    const ChartPlot g = chartPlot(rect, static_cast<int>(title.size()));
    p.setFont(chartTitleFont());
    p.setPen(Qt::blue);
    p.drawText(g.title, Qt::AlignHCenter | Qt::AlignTop, title.join(QLatin1Char('\n')));

    const QRect& f = g.front;
    const QRect& b = g.back;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(leftWall);
    p.drawPolygon(QPolygon({f.topLeft(), b.topLeft(), b.bottomLeft(), f.bottomLeft()}));
    p.setBrush(bottomWall);
    p.drawPolygon(QPolygon({f.bottomLeft(), b.bottomLeft(), b.bottomRight(), f.bottomRight()}));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b);

    // The axes: left and bottom on the front plane, top and right on the back one.
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(b.topLeft(), b.topRight());
    p.drawLine(b.topRight(), b.bottomRight());
}

}  // namespace painting
