#pragma once

#include "TControl.h"

#include <QLabel>

// A caption drawn on its parent, which never takes the focus itself; its mnemonic gives the
// focus to the control it labels.
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
