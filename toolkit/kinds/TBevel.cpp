#include "TBevel.h"
#include "Accessibility.h"
#include "toolkit/paint/Painting.h"
#include "Values.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool TBevel::apply(const desc::Step& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Style: m_raised = values::toEnum<desc::BevelStyle>(s) == desc::BevelStyle::bsRaised; break;
    case desc::SettingId::Shape: m_frame = values::toEnum<desc::BevelShape>(s) == desc::BevelShape::bsFrame; break;
    default: return TControl::apply(s, context);
    }
    update();
    return true;
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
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

QAccessibleInterface* TBevel::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Separator, QString());
}
