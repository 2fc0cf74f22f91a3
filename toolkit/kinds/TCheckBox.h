#pragma once

#include "TControl.h"

#include <QCheckBox>

// A box with a caption that is checked, unchecked or, where it allows it, grayed.
class TCheckBox : public QCheckBox, public TControl {
public:
    explicit TCheckBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
