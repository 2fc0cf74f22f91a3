#pragma once

#include "TControl.h"

#include <QPushButton>

// A push button: its pressed look, taking the focus, and a click event. The window's Enter
// presses its default button and Esc its cancel button (TForm).
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    bool takesParentColor() const override { return false; }

    // The default button draws as a dialog's does, with the dark frame round it. Qt leaves that
    // frame to buttons that may become the default (auto-default): only they keep the room.
    bool Default() const { return isDefault(); }
    void setDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool on) { m_cancel = on; }

    TNotifyEvent OnClick;

private:
    bool m_cancel = false;
};
