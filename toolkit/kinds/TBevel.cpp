/*
 * Keeps a bevel's Style and Shape settings as two flags and hands them, with its rectangle and
 * palette, to the shared bevel painter on each paint; any other setting goes on to TControl.
 */
#include "TBevel.h"
#include "Accessibility.h"
#include "toolkit/paint/BevelFace.h"
#include "Values.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TBevel)
{
    // Qt fills nothing behind the widget before painting, so the parent shows through inside the
    // outline.
    setAttribute(Qt::WA_NoSystemBackground);
}

bool TBevel::apply(const desc::ResolvedSetting& s, const BuildContext& context)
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
    painting::paintBevel(p, rect(), palette(), m_raised, m_frame);
}

QAccessibleInterface* TBevel::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Separator, QString());
}
