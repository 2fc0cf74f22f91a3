/*
 * A panel that paints a button-coloured face, up to two bevel outlines and a caption centred on
 * one line, all in palette colours. Changing the caption or either bevel setting triggers a
 * repaint.
 */
#include "TPanel.h"
#include "Painting.h"
#include "Values.h"

#include <QPainter>

namespace {

TPanel::Cut cutOf(const desc::Value& v)
{
    if (v.text == "bvLowered")
        return TPanel::Cut::Lowered;
    if (v.text == "bvRaised")
        return TPanel::Cut::Raised;
    // Any other value means no bevel.
    return TPanel::Cut::None;
}

}  // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

bool TPanel::applySetting(const desc::Setting& s, const SettingContext& context)
{
    if (s.path == "Caption") {
        m_caption = values::toString(s.value);
        setAccessibleName(m_caption);
    } else if (s.path == "BevelOuter") {
        m_outer = cutOf(s.value);
    } else if (s.path == "BevelInner") {
        m_inner = cutOf(s.value);
    } else {
        return TControl::applySetting(s, context);
    }
    update();
    return true;
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    QRect r = rect();
    // The outer cut is drawn first, then the inner. Each drawn cut shrinks the rect by one pixel
    // per side, so two cuts on a 100x40 panel leave the text a 96x36 area; a None cut takes no
    // room.
    for (Cut cut : {m_outer, m_inner}) {
        if (cut == Cut::None)
            continue;
        const bool lowered = cut == Cut::Lowered;
        painting::frame3D(p, r, pal.color(lowered ? QPalette::Dark : QPalette::Light),
                          pal.color(lowered ? QPalette::Light : QPalette::Dark));
        r.adjust(1, 1, -1, -1);
    }
    // A disabled panel draws its caption in the disabled text colour.
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
