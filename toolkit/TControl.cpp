/*
 * State and setting handling shared by every visual control: geometry, alignment, visibility,
 * hints and tab order are stored here and pushed to the wrapped widget. Settings the control does
 * not know are passed on to TComponent.
 */
#include "TControl.h"
#include "Values.h"

#include <QWidget>

TControl::TControl(QWidget* self)
    : m_widget(self)
{
}

QObject* TControl::qobject()
{
    return m_widget;
}

void TControl::setBounds(const QRect& r)
{
    // m_bounds keeps the described geometry; each Left, Top, Width or Height setting edits one
    // field of a copy of it.
    m_bounds = r;
    m_widget->setGeometry(r);
}

int TControl::heightForTextHeight(int) const
{
    return m_bounds.height();
}

void TControl::updateHint(bool formShowsHints)
{
    // With ParentShowHint set, the form's choice decides; otherwise the control's own ShowHint
    // does. A hidden hint clears the tool tip.
    const bool shows = m_parentShowHint ? formShowsHints : m_showHint;
    m_widget->setToolTip(shows ? m_hint : QString());
}

bool TControl::applySetting(const desc::Setting& s, const SettingContext& context)
{
    const auto& v = s.value;
    QRect r = m_bounds;
    if (s.path == "Left") {
        // moveLeft keeps the width, so Left=10 on a 50-wide rect gives x 10 to 59. The four
        // geometry settings all fall through to setBounds below.
        r.moveLeft(values::toInt(v));
    } else if (s.path == "Top") {
        r.moveTop(values::toInt(v));
    } else if (s.path == "Width") {
        r.setWidth(values::toInt(v));
    } else if (s.path == "Height") {
        r.setHeight(values::toInt(v));
    } else if (s.path == "Align") {
        // Every align other than alBottom is taken as none.
        m_align = v.text == "alBottom" ? TAlign::Bottom : TAlign::None;
        return true;
    } else if (s.path == "Visible") {
        m_widget->setVisible(values::toBool(v));
        return true;
    } else if (s.path == "Enabled") {
        m_widget->setEnabled(values::toBool(v));
        return true;
    } else if (s.path == "Hint") {
        m_hint = values::toString(v);
        return true;
    } else if (s.path == "ShowHint") {
        m_showHint = values::toBool(v);
        return true;
    } else if (s.path == "ParentShowHint") {
        m_parentShowHint = values::toBool(v);
        return true;
    } else if (s.path == "TabOrder" && windowed()) {
        m_tabOrder = values::toInt(v);
        return true;
    } else if (s.path == "TabStop" && windowed()) {
        m_tabStop = values::toBool(v);
        return true;
    } else {
        return TComponent::applySetting(s, context);
    }
    setBounds(r);
    return true;
}
