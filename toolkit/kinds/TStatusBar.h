#pragma once

#include "TControl.h"

#include <QWidget>

// A bar along the bottom of the window of panels of text, with a grip that resizes the window.
class TStatusBar : public QWidget, public TControl {
public:
    explicit TStatusBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    // Its panels, and nothing else.
    bool adopt(TComponent& child) override;
};
