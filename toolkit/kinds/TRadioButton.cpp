#include "TRadioButton.h"
#include "Accessibility.h"
#include "RadioSiblings.h"
#include "Values.h"

#include <QAccessible>
#include <QEvent>

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
    , TControl(this, desc::KindId::TRadioButton)
    , m_group(RadioSiblings::of(parent))
{
    setAutoExclusive(false);
}

TRadioButton::~TRadioButton()
{
    if (m_group)
        m_group->forget(this);
}

bool TRadioButton::apply(const desc::ResolvedSetting& s, const BuildContext& context)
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

const void* TRadioButton::tabGroup() const
{
    return m_group.data();
}

const TControl* TRadioButton::tabStopOfGroup() const
{
    return m_group ? m_group->checked() : nullptr;
}

void TRadioButton::arrivedByArrowKey()
{
    check();
}

bool TRadioButton::event(QEvent* e)
{
    // A button made on the window and then put into a container joins the container's group.
    // It stays checked there only where the group has no checked button of its own.
    if (e->type() == QEvent::ParentChange) {
        RadioSiblings* group = RadioSiblings::of(parentWidget());
        if (group != m_group) {
            if (m_group)
                m_group->forget(this);
            m_group = group;
            if (isChecked()) {
                if (m_group && !m_group->checked())
                    m_group->setChecked(this);
                else
                    uncheck();
            }
        }
    }
    return QRadioButton::event(e);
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

namespace {

// Qt reports a radio button outside an exclusive group as a check box; ours are one group by
// their parent, so say what they are.
class RadioInterface : public accessibility::ControlInterface {
public:
    explicit RadioInterface(TRadioButton* r)
        : ControlInterface(r, QAccessible::RadioButton)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString caption = static_cast<TRadioButton*>(widget())->text();
            return caption.isEmpty() ? widget()->objectName() : accessibility::spoken(caption);
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<TRadioButton*>(widget())->isChecked();
        return s;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<TRadioButton*>(widget())->check();
        else
            QAccessibleWidget::doAction(action);
    }
};

}  // namespace

QAccessibleInterface* TRadioButton::accessibleInterface()
{
    return new RadioInterface(this);
}
