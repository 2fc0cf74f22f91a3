#include "TRadioButton.h"
#include "Values.h"

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
    , TControl(this)
{
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
}

bool TRadioButton::applySetting(const desc::Setting& s, const SettingContext& context)
{
    if (s.path == "Caption") {
        setText(values::toString(s.value));
        return true;
    }
    if (s.path == "Checked") {
        // A stored state is no user's click: no event is raised for it.
        if (values::toBool(s.value)) {
            const TNotifyEvent quiet = std::exchange(OnClick, {});
            check();
            OnClick = quiet;
        } else {
            setChecked(false);
        }
        return true;
    }
    if (s.path == "OnClick") {
        OnClick = context.handler(s.value.text);
        return true;
    }
    return TControl::applySetting(s, context);
}

void TRadioButton::check()
{
    if (isChecked())
        return;
    setChecked(true);
    if (QWidget* parent = parentWidget()) {
        for (QObject* sibling : parent->children()) {
            // The cheap test first: a group's siblings are almost all unchecked, and a cross-cast
            // of each made every move along a large group cost far more than it needs.
            auto* button = qobject_cast<QRadioButton*>(sibling);
            if (!button || button == this || !button->isChecked())
                continue;
            if (auto* other = dynamic_cast<TRadioButton*>(button))
                other->setChecked(false);
        }
    }
    if (OnClick)
        OnClick(this);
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
