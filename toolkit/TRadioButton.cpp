#include "TRadioButton.h"
#include "TRadioGroup.h"
#include "Values.h"

#include <QAccessible>

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
    , TControl(this)
    , m_group(TRadioGroup::of(parent))
{
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
}

TRadioButton::~TRadioButton()
{
    if (m_group)
        m_group->forget(this);
}

bool TRadioButton::apply(const desc::Step& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption:
        setText(values::toString(s));
        return true;
    case desc::SettingId::Checked:
        // A stored state is no user's click: no event is raised for it.
        if (values::toBool(s)) {
            const TNotifyEvent quiet = std::exchange(OnClick, {});
            check();
            OnClick = quiet;
        } else {
            uncheck();
        }
        return true;
    case desc::SettingId::OnClick:
        OnClick = context.handler(s.number());
        return true;
    default:
        return TControl::apply(s, context);
    }
}

void TRadioButton::check()
{
    if (isChecked())
        return;
    TRadioButton* previous = m_group ? m_group->checked() : nullptr;
    // With auto-exclusivity off, checking looks at no other button.
    setChecked(true);
    if (m_group)
        m_group->setChecked(this);
    if (previous && previous != this)
        previous->uncheck();
    if (OnClick)
        OnClick(this);
}

void TRadioButton::uncheck()
{
    if (!isChecked())
        return;
    if (m_group && m_group->checked() == this)
        m_group->setChecked(nullptr);
    // QAbstractButton::setChecked(false) lists every button of the parent to find the group's
    // checked one, auto-exclusive or not. Taking checkability away and back clears the state
    // without that walk; the rest of what setChecked does for a change follows here.
    setCheckable(false);
    setCheckable(true);
    checkStateSet();
    update();
    emit toggled(false);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TRadioButton::arrivedByArrowKey()
{
    check();
}

bool TRadioButton::hitButton(const QPoint& pos) const
{
    // The whole control is the target, not only the mark and its text.
    return rect().contains(pos);
}

void TRadioButton::nextCheckState()
{
    check();
}
