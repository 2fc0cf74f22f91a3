#pragma once

#include "TControl.h"

#include <QScrollBar>

// A scroll bar of its own, standing for a position between its least and most value.
class TScrollBar : public QScrollBar, public TControl {
public:
    explicit TScrollBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
