#include "TControl.h"
#include "TPopupMenu.h"
#include "Values.h"

#include <QWidget>

namespace {

TAlign alignOf(desc::Align a)
{
    switch (a) {
    case desc::Align::alNone: return TAlign::None;
    case desc::Align::alBottom: return TAlign::Bottom;
    case desc::Align::alTop: return TAlign::Top;
    case desc::Align::alLeft: return TAlign::Left;
    case desc::Align::alRight: return TAlign::Right;
    case desc::Align::alClient: return TAlign::Client;
    }
    return TAlign::None;
}

}  // namespace

TControl::TControl(QWidget* self, desc::KindId kind)
    : TComponent(kind)
    , m_widget(self)
    , m_windowed(desc::kindRow(kind).windowed())
    , m_ordered(desc::kindRow(kind).ordered())
    , m_hasBounds(desc::kindRow(kind).setting(desc::SettingId::Width) != nullptr)
{
    const desc::SettingRow* tabStop = desc::kindRow(kind).setting(desc::SettingId::TabStop);
    m_tabStop = tabStop && tabStop->fallback.number != 0;
    // A kind may dock where its description does not say (a status bar to the bottom).
    if (const desc::SettingRow* align = desc::kindRow(kind).setting(desc::SettingId::Align))
        m_align = alignOf(desc::Align(align->fallback.number));
    // Tab and the arrow keys are the form's; the mouse still focuses a windowed control.
    m_widget->setFocusPolicy(m_windowed ? Qt::ClickFocus : Qt::NoFocus);
    // At the bounds the table gives a control whose description gives none, not Qt's own size.
    if (m_hasBounds)
        m_widget->setGeometry(m_bounds);
}

QObject* TControl::qobject()
{
    return m_widget;
}

QRect TControl::bounds() const
{
    return m_hasBounds ? m_bounds : m_widget->geometry();
}

bool TControl::adoptControl(TComponent& child, QWidget& area)
{
    auto* control = dynamic_cast<TControl*>(&child);
    if (!control)
        return false;
    // Made on the window's client area, and moved before it is shown or given any setting.
    control->m_widget->setParent(&area);
    if (control->m_hasBounds)
        control->m_widget->setGeometry(control->m_bounds);
    keepChild(*control);
    return true;
}

void TControl::keepChild(TControl& child)
{
    child.m_parent = this;
    m_children.push_back(&child);
}

void TControl::setBounds(const QRect& r)
{
    m_bounds = r;
    m_widget->setGeometry(r);
}

int TControl::heightForTextHeight(int) const
{
    return m_bounds.height();
}

void TControl::updateHint(Hints form)
{
    const bool shows = m_parentShowHint ? form == Hints::Shown : m_showHint;
    m_widget->setToolTip(shows ? m_hint : QString());
}

bool TControl::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    QRect r = m_bounds;
    switch (s.setting) {
    case Left: r.moveLeft(values::toInt(s)); break;
    case Top: r.moveTop(values::toInt(s)); break;
    case Width: r.setWidth(values::toInt(s)); break;
    case Height: r.setHeight(values::toInt(s)); break;
    case Align: m_align = alignOf(values::toEnum<desc::Align>(s)); return true;
    case Anchors:
        // The set's bit of each member is TAnchor's of the same edge.
        m_anchors = values::toInt(s);
        return true;
    case PopupMenu:
        m_popupMenu = dynamic_cast<TPopupMenu*>(context.component(s.number()));
        return true;
    case Visible: m_widget->setVisible(values::toBool(s)); return true;
    case Enabled: m_widget->setEnabled(values::toBool(s)); return true;
    case Hint: m_hint = values::toString(s); return true;
    case ShowHint: m_showHint = values::toBool(s); return true;
    case ParentShowHint: m_parentShowHint = values::toBool(s); return true;
    case TabOrder:
        if (!ordered())
            return false;
        m_tabOrder = values::toInt(s);
        return true;
    case TabStop:
        if (!windowed())
            return false;
        m_tabStop = values::toBool(s);
        return true;
    default:
        return TComponent::apply(s, context);
    }
    setBounds(r);
    return true;
}
