#pragma once

#include "TControl.h"

#include <QProgressBar>

// A bar filled as far as its position is between its least and most value. It never takes the
// focus.
class TProgressBar : public QProgressBar, public TControl {
public:
    explicit TProgressBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
