#include "TCheckBox.h"
#include "Accessibility.h"
#include "Values.h"

#include <utility>

namespace {

Qt::CheckState qtState(desc::CheckBoxState state)
{
    switch (state) {
    case desc::CheckBoxState::cbUnchecked: return Qt::Unchecked;
    case desc::CheckBoxState::cbChecked: return Qt::Checked;
    case desc::CheckBoxState::cbGrayed: return Qt::PartiallyChecked;
    }
    return Qt::Unchecked;
}

}  // namespace

TCheckBox::TCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , TControl(this, desc::KindId::TCheckBox)
{
}

bool TCheckBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case Caption: setText(values::toString(s)); return true;
    case Checked:
    case State: {
        // A stored state is no user's click: no event is raised for it.
        const TNotifyEvent quiet = std::exchange(this->OnClick, {});
        if (s.setting == Checked)
            setChecked(values::toBool(s));
        else
            setState(values::toEnum<desc::CheckBoxState>(s));
        this->OnClick = quiet;
        return true;
    }
    case AllowGrayed: setAllowGrayed(values::toBool(s)); return true;
    case CheckBoxAlignment: setAlignment(values::toEnum<desc::LeftRight>(s)); return true;
    case OnClick: this->OnClick = context.handler(s.number()); return true;
    default: return TControl::apply(s, context);
    }
}

void TCheckBox::setChecked(bool on)
{
    setState(on ? desc::CheckBoxState::cbChecked : desc::CheckBoxState::cbUnchecked);
}

desc::CheckBoxState TCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Unchecked: return desc::CheckBoxState::cbUnchecked;
    case Qt::PartiallyChecked: return desc::CheckBoxState::cbGrayed;
    case Qt::Checked: return desc::CheckBoxState::cbChecked;
    }
    return desc::CheckBoxState::cbUnchecked;
}

void TCheckBox::setState(desc::CheckBoxState state)
{
    if (state == State())
        return;
    // Qt's box takes a third state only while it is tristate, and its own cycle would be
    // unchecked, grayed, checked: the cycle here is nextCheckState's, so the flag follows the
    // state rather than AllowGrayed.
    setTristate(state == desc::CheckBoxState::cbGrayed);
    setCheckState(qtState(state));
    if (OnClick)
        OnClick(this);
}

void TCheckBox::setAlignment(desc::LeftRight alignment)
{
    m_alignment = alignment;
    // Qt draws the box on the side its layout direction starts from.
    if (alignment == desc::LeftRight::taLeftJustify)
        setLayoutDirection(Qt::RightToLeft);
    else
        unsetLayoutDirection();
}

bool TCheckBox::hitButton(const QPoint& pos) const
{
    // The whole control is the target, not only the box and its text.
    return rect().contains(pos);
}

void TCheckBox::nextCheckState()
{
    using enum desc::CheckBoxState;
    switch (State()) {
    case cbUnchecked: setState(cbChecked); break;
    case cbChecked: setState(m_allowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: setState(cbUnchecked); break;
    }
}

namespace {

// A check box whose parent is the control holding it, named by its caption as read out.
class CheckBoxInterface : public accessibility::ControlInterface {
public:
    explicit CheckBoxInterface(TCheckBox* box)
        : ControlInterface(box, QAccessible::CheckBox)
    {
    }
    TCheckBox* box() const { return static_cast<TCheckBox*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString caption = box()->text();
            return caption.isEmpty() ? box()->objectName() : accessibility::spoken(caption);
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->State() == desc::CheckBoxState::cbChecked;
        s.checkStateMixed = box()->State() == desc::CheckBoxState::cbGrayed;
        return s;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << toggleAction(); }
    void doAction(const QString& action) override
    {
        if (action == toggleAction() || action == pressAction())
            box()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

}  // namespace

QAccessibleInterface* TCheckBox::accessibleInterface()
{
    return new CheckBoxInterface(this);
}
