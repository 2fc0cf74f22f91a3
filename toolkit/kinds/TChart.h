#pragma once

#include "TControl.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

// A chart with no series: a raised panel, the title, three-dimensional walls, the back frame
// and four bare axes. It keeps the arrow keys and never takes the focus from a click.
class TChart : public QWidget, public TControl {
public:
    QAccessibleInterface* accessibleInterface() override;
    explicit TChart(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Swallow; }

    QStringList titleText() const { return m_title; }
    QColor leftWallColor() const { return m_leftWall; }
    QColor bottomWallColor() const { return m_bottomWall; }
    // The chart's own default font, in which the title is drawn.
    QFont titleFont() const;
    QFont footFont() const { return m_footFont; }
    QColor footColor() const { return m_footColor; }

    // Where the parts are drawn.
    struct Plot {
        QRect title;
        QRect front;  // the plotting plane at the front
        QRect back;   // the same plane pushed back by the walls' depth
        int depth = 0;
    };
    Plot plot() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // As the table's defaults say until the description says otherwise.
    QStringList m_title;
    QColor m_leftWall;
    QColor m_bottomWall;
    QFont m_footFont;
    QColor m_footColor;
};
