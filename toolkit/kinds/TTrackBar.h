#pragma once

#include "TControl.h"

#include <QSlider>

// A slider along a track with tick marks, standing for a position between its least and most
// value.
class TTrackBar : public QSlider, public TControl {
public:
    explicit TTrackBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
};
