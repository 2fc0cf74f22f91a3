#include "TPanel.h"
#include "Accessibility.h"
#include "toolkit/paint/Painting.h"
#include "Values.h"

#include <QPainter>

namespace {

TPanel::Cut cutOf(const desc::Step& s)
{
    switch (values::toEnum<desc::BevelCut>(s)) {
    case desc::BevelCut::bvLowered: return TPanel::Cut::Lowered;
    case desc::BevelCut::bvRaised: return TPanel::Cut::Raised;
    case desc::BevelCut::bvNone: break;
    }
    return TPanel::Cut::None;
}

}  // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
}

bool TPanel::apply(const desc::Step& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption:
        m_caption = values::toString(s);
        setAccessibleName(m_caption);
        break;
    case desc::SettingId::BevelOuter: m_outer = cutOf(s); break;
    case desc::SettingId::BevelInner: m_inner = cutOf(s); break;
    default: return TControl::apply(s, context);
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
    for (Cut cut : {m_outer, m_inner}) {
        if (cut == Cut::None)
            continue;
        const bool lowered = cut == Cut::Lowered;
        painting::frame3D(p, r, pal.color(lowered ? QPalette::Dark : QPalette::Light),
                          pal.color(lowered ? QPalette::Light : QPalette::Dark));
        r.adjust(1, 1, -1, -1);
    }
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

QAccessibleInterface* TPanel::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Pane, Caption());
}
