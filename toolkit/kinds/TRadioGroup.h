#pragma once

#include "TControl.h"

#include <QGroupBox>

// A group box with a radio button for each of its items, of which one at most is checked.
class TRadioGroup : public QGroupBox, public TControl {
public:
    explicit TRadioGroup(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
