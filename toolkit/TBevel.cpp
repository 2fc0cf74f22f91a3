/*
 * A bevel control that only paints a 3D line or frame in the palette's light and dark colours,
 * chosen by its Style and Shape settings.
 */
#include "TBevel.h"
#include "Painting.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool TBevel::applySetting(const desc::Setting& s, const SettingContext& context)
{
    if (s.path == "Style") {
        // Any style other than bsRaised paints lowered, and any shape other than bsFrame paints a
        // single outline.
        m_raised = s.value.text == "bsRaised";
        update();
        return true;
    }
    if (s.path == "Shape") {
        m_frame = s.value.text == "bsFrame";
        update();
        return true;
    }
    return TControl::applySetting(s, context);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Raised passes light first and shadow second; lowered swaps the two.
    const QColor first = m_raised ? light : shadow;
    const QColor second = m_raised ? shadow : light;
    if (m_frame) {
        // An etched frame: two outlines, one pixel apart.
        painting::frame3D(p, rect().adjusted(0, 0, -1, -1), first, second);
        painting::frame3D(p, rect().adjusted(1, 1, 0, 0), second, first);
    } else {
        painting::frame3D(p, rect(), first, second);
    }
}
