/*
 * A push button that passes Qt's clicked signal on to OnClick and takes its caption, handler,
 * Default and Cancel from the description. Each change of Default or Cancel is reported to the
 * TForm that is its window, which settles which button Enter presses and which is drawn as the
 * default.
 */
#include "TButton.h"
#include "Values.h"

#include "toolkit/form/TForm.h"

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
    , TControl(this, desc::KindId::TButton)
{
    // Auto-default stays off until showAsDefault turns it on, so only a button drawn as the
    // default keeps room for the dark frame.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

bool TButton::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Caption: setText(values::toString(s)); return true;
    case desc::SettingId::OnClick: OnClick = context.handler(s.number()); return true;
    case desc::SettingId::Default: setDefault(values::toBool(s)); return true;
    case desc::SettingId::Cancel: setCancel(values::toBool(s)); return true;
    default: return TControl::apply(s, context);
    }
}

void TButton::setDefault(bool on)
{
    m_default = on;
    showAsDefault(on);
    // The others drawn as the default, or one still taking Enter as if it were, are the form's.
    if (auto* form = dynamic_cast<TForm*>(window()))
        form->showWhatEnterPresses();
}

void TButton::setCancel(bool on)
{
    m_cancel = on;
    if (auto* form = dynamic_cast<TForm*>(window()))
        form->showWhatEnterPresses();
}

void TButton::showAsDefault(bool on)
{
    setAutoDefault(on);
    QPushButton::setDefault(on);
}
