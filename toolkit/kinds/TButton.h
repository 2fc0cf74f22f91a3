#pragma once

#include "TControl.h"

#include <QPushButton>

// A push button: its pressed look, taking the focus, and a click event.
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    TNotifyEvent OnClick;
};
