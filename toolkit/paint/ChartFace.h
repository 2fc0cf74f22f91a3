#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>

class QPainter;
class QPalette;

namespace painting {

// The chart's own default font, in which the title is drawn.
QFont chartTitleFont();

// Where the parts of a chart with `titleLines` lines of title fall within `rect`.
struct ChartPlot {
    QRect title;
    QRect front;  // the plotting plane at the front
    QRect back;   // the same plane pushed back by the walls' depth
    int depth = 0;
};
ChartPlot chartPlot(const QRect& rect, int titleLines);

// A chart with no series: a raised panel, the title, three-dimensional walls, the back frame
// and four bare axes.
void paintChart(QPainter& p, const QRect& rect, const QPalette& palette, const QStringList& title,
                const QColor& leftWall, const QColor& bottomWall);

}  // namespace painting
