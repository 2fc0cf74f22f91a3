#pragma once

#include "TControl.h"

#include <QPushButton>

// A push button: its pressed look, taking the focus, and a click event. The window's Enter
// presses its default button and Esc its cancel button (TForm).
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    // The button Enter presses draws as a dialog's default button does, with the dark frame
    // round it: the default button, or the focused button while one has the focus (TForm).
    bool Default() const { return m_default; }
    void setDefault(bool on);
    // Qt leaves that frame to buttons that may become the default (auto-default): only they
    // keep the room for it, which the others' faces fill.
    void showAsDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool on);

    TNotifyEvent OnClick;

private:
    bool m_default = false;
    bool m_cancel = false;
};
