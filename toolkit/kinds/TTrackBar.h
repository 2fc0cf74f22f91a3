#pragma once

#include "StatedPosition.h"
#include "TControl.h"

#include <QSlider>

#include <optional>

// A slider along a track with tick marks, standing for a position between its least and most
// value; a vertical one has its least at the top. The arrow keys move it by LineSize, PgUp,
// PgDn and a click on the track by PageSize, Home and End to either end.
class TTrackBar : public QSlider, public TControl {
public:
    explicit TTrackBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;
    ArrowKeys arrowKeys() const override { return ArrowKeys::Caret; }

    // A Min above Max, or a Max below Min, takes the other along.
    int Min() const { return minimum(); }
    void setMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void setMax(int max) { setMaximum(max); }
    // A position outside Min..Max is taken to the nearer end.
    int Position() const { return value(); }
    void setPosition(int position) { setValue(position); }
    desc::TrackBarOrientation Orientation() const;
    void setOrientation(desc::TrackBarOrientation orientation);
    using QSlider::setOrientation;
    // A tick every Frequency positions from Min.
    int Frequency() const { return tickInterval(); }
    void setFrequency(int frequency) { setTickInterval(frequency); }
    desc::TickMark TickMarks() const { return m_tickMarks; }
    void setTickMarks(desc::TickMark marks);
    desc::TickStyle TickStyle() const { return m_tickStyle; }
    void setTickStyle(desc::TickStyle style);
    int LineSize() const { return singleStep(); }
    void setLineSize(int size) { setSingleStep(size); }
    int PageSize() const { return pageStep(); }
    void setPageSize(int size) { setPageStep(size); }

    // Raised whenever the position changes but by the description: by the person, and by code.
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void initStyleOption(QStyleOptionSlider* option) const override;

private:
    void takeTicks();

    desc::TickMark m_tickMarks;
    desc::TickStyle m_tickStyle;
    // The position the description states, taken again as its range comes in: the settings
    // come in the order the text gives them, and the position may come first.
    bars::StatedPosition m_stated;
};
