#pragma once

#include "TControl.h"

#include <QRadioButton>

// A radio button in the group of every radio button with the same parent. Qt's own exclusive
// groups and arrow-key moves are off: checking is this class's rule, moving is the form's.
class TRadioButton : public QRadioButton, public TControl {
public:
    explicit TRadioButton(QWidget* parent);
    bool applySetting(const desc::Setting& setting, const SettingContext& context) override;

    bool Checked() const { return isChecked(); }
    // Marks this button checked and a tab stop, unchecks every other radio button of the same
    // parent, then raises the click event. A button already checked changes nothing.
    void check();

    bool isTabStop() const override { return isChecked(); }
    void arrivedByArrowKey() override;

    TNotifyEvent OnClick;

protected:
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;
};
