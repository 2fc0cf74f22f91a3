#pragma once

#include "StatedPosition.h"
#include "TControl.h"

#include <QProgressBar>

#include <optional>

// A bar filled as far as its position is between its least and most value, in blocks or in one
// piece, with no text. It never takes the focus; screen readers read its value.
class TProgressBar : public QProgressBar, public TControl {
public:
    explicit TProgressBar(QWidget* parent);
    bool apply(const desc::ResolvedSetting& step, const BuildContext& context) override;

    // A Min above Max, or a Max below Min, takes the other along.
    int Min() const { return minimum(); }
    void setMin(int min);
    int Max() const { return maximum(); }
    void setMax(int max);
    // A position outside Min..Max is taken to the nearer end, where Qt's bar would ignore it.
    int Position() const { return value(); }
    void setPosition(int position);
    desc::ProgressBarOrientation Orientation() const;
    void setOrientation(desc::ProgressBarOrientation orientation);
    using QProgressBar::setOrientation;
    bool Smooth() const { return m_smooth; }
    void setSmooth(bool smooth);
    int Step() const { return m_step; }
    void setStep(int step) { m_step = step; }

    // Moves the position on by Step; past Max it starts again at Min, and past Min (a negative
    // step) at Max.
    void StepIt();
    // Moves the position by `delta`, as far as either end.
    void StepBy(int delta);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void takeRange(int min, int max);

    bool m_smooth;
    int m_step;
    // The position the description states, taken again as its range comes in: the settings
    // come in the order the text gives them, and the position may come first.
    bars::StatedPosition m_stated;
};
