/*
 * A push button whose caption and click event come from description settings; a click calls the
 * bound OnClick handler, if there is one.
 */
#include "TButton.h"
#include "Values.h"

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
    , TControl(this)
{
    m_tabStop = true;
    // Tab is the form's; the mouse still focuses the button.
    setFocusPolicy(Qt::ClickFocus);
    // Turning auto-default off keeps the button from becoming the dialog's default button when it
    // takes focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

bool TButton::applySetting(const desc::Setting& s, const SettingContext& context)
{
    if (s.path == "Caption") {
        setText(values::toString(s.value));
        return true;
    }
    if (s.path == "OnClick") {
        OnClick = context.handler(s.value.text);
        return true;
    }
    return TControl::applySetting(s, context);
}
