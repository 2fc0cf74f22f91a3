#pragma once

#include "TControl.h"

#include <QComboBox>

// An edit box, or a read-only box, with a list of items that drops down below it.
class TComboBox : public QComboBox, public TControl {
public:
    explicit TComboBox(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
