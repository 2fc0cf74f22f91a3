/*
 * Draws a panel from its two bevel settings and its caption, and lays out the controls it holds
 * through its docking. cutOf turns the description's bevel value into the panel's own Cut, and
 * faceCut turns that into the cut the painting helper takes. Every paint hands the current cuts,
 * the caption and the enabled state to paintPanel. Each resize lays the held controls out again
 * over the new size.
 */
#include "TPanel.h"
#include "Accessibility.h"
#include "toolkit/paint/PanelFace.h"
#include "Values.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

TPanel::Cut cutOf(const desc::ResolvedSetting& s)
{
    switch (values::toEnum<desc::BevelCut>(s)) {
    case desc::BevelCut::bvLowered: return TPanel::Cut::Lowered;
    case desc::BevelCut::bvRaised: return TPanel::Cut::Raised;
    case desc::BevelCut::bvNone: break;
    }
    // bvNone, and any value the switch does not match, give no bevel.
    return TPanel::Cut::None;
}

painting::PanelCut faceCut(TPanel::Cut c)
{
    switch (c) {
    case TPanel::Cut::Lowered: return painting::PanelCut::Lowered;
    case TPanel::Cut::Raised: return painting::PanelCut::Raised;
    case TPanel::Cut::None: break;
    }
    return painting::PanelCut::None;
}

}  // namespace

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TPanel)
    , m_outer(cutOf(desc::resolvedDefault(desc::KindId::TPanel, desc::SettingId::BevelOuter)))
    , m_inner(cutOf(desc::resolvedDefault(desc::KindId::TPanel, desc::SettingId::BevelInner)))
{
    // Neither clicks nor the Tab key give it the focus.
    setFocusPolicy(Qt::NoFocus);
}

bool TPanel::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption: setCaption(values::toString(s)); return true;
    case desc::SettingId::BevelOuter: m_outer = cutOf(s); break;
    case desc::SettingId::BevelInner: m_inner = cutOf(s); break;
    default: return TControl::apply(s, context);
    }
    // A bevel change repaints here; a caption change repaints inside setCaption.
    update();
    return true;
}

void TPanel::setCaption(const QString& caption)
{
    m_caption = caption;
    // A screen reader names the panel by its caption.
    setAccessibleName(m_caption);
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintPanel(p, rect(), palette(), isEnabled(), faceCut(m_outer), faceCut(m_inner), m_caption);
}

void TPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The held controls are laid out over the size the base class has just taken.
    m_docking.layOut(size());
}

QAccessibleInterface* TPanel::accessibleInterface()
{
    // The name is the caption at the time the interface is made.
    return new accessibility::NamedInterface(this, QAccessible::Pane, Caption());
}
