#include "TTrackBar.h"
#include "BarKeys.h"
#include "Values.h"

#include <QStyleOptionSlider>

#include <algorithm>
#include <limits>

namespace {

desc::ResolvedSetting defaultOf(desc::SettingId setting)
{
    return desc::resolvedDefault(desc::KindId::TTrackBar, setting);
}

}  // namespace

TTrackBar::TTrackBar(QWidget* parent)
    : QSlider(parent)
    , TControl(this, desc::KindId::TTrackBar)
    , m_tickMarks(values::toEnum<desc::TickMark>(defaultOf(desc::SettingId::TickMarks)))
    , m_tickStyle(values::toEnum<desc::TickStyle>(defaultOf(desc::SettingId::TickStyle)))
{
    setOrientation(values::toEnum<desc::TrackBarOrientation>(defaultOf(desc::SettingId::Orientation)));
    setRange(values::toInt(defaultOf(desc::SettingId::Min)), values::toInt(defaultOf(desc::SettingId::Max)));
    setValue(values::toInt(defaultOf(desc::SettingId::Position)));
    setTickInterval(values::toInt(defaultOf(desc::SettingId::Frequency)));
    setSingleStep(values::toInt(defaultOf(desc::SettingId::LineSize)));
    setPageStep(values::toInt(defaultOf(desc::SettingId::PageSize)));
    takeTicks();
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

bool TTrackBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Min: return m_stated.take(*this, [&] { setMin(values::toInt(s)); });
    case desc::SettingId::Max: return m_stated.take(*this, [&] { setMax(values::toInt(s)); });
    case desc::SettingId::Position: return m_stated.take(*this, [&] { m_stated.state(values::toInt(s)); });
    case desc::SettingId::Orientation: setOrientation(values::toEnum<desc::TrackBarOrientation>(s)); return true;
    case desc::SettingId::Frequency: setFrequency(values::toInt(s)); return true;
    case desc::SettingId::TickMarks: setTickMarks(values::toEnum<desc::TickMark>(s)); return true;
    case desc::SettingId::TickStyle: setTickStyle(values::toEnum<desc::TickStyle>(s)); return true;
    case desc::SettingId::LineSize: setLineSize(values::toInt(s)); return true;
    case desc::SettingId::PageSize: setPageSize(values::toInt(s)); return true;
    case desc::SettingId::OnChange: OnChange = context.handler(s.number()); return true;
    default: return TControl::apply(s, context);
    }
}

desc::TrackBarOrientation TTrackBar::Orientation() const
{
    return orientation() == Qt::Vertical ? desc::TrackBarOrientation::trVertical : desc::TrackBarOrientation::trHorizontal;
}

void TTrackBar::setOrientation(desc::TrackBarOrientation orientation)
{
    const bool vertical = orientation == desc::TrackBarOrientation::trVertical;
    QSlider::setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // Qt's vertical slider has its least value at the bottom.
    setInvertedAppearance(vertical);
    // And the wheel and the keys Qt handles itself go the way the bar is drawn.
    setInvertedControls(vertical);
}

void TTrackBar::setTickMarks(desc::TickMark marks)
{
    m_tickMarks = marks;
    takeTicks();
}

void TTrackBar::setTickStyle(desc::TickStyle style)
{
    m_tickStyle = style;
    takeTicks();
}

void TTrackBar::takeTicks()
{
    // Qt's sides are named for a horizontal slider and stand for the same of a vertical one:
    // below is right, above is left.
    if (m_tickStyle == desc::TickStyle::tsNone)
        setTickPosition(NoTicks);
    else if (m_tickMarks == desc::TickMark::tmTopLeft)
        setTickPosition(TicksAbove);
    else if (m_tickMarks == desc::TickMark::tmBoth)
        setTickPosition(TicksBothSides);
    else
        setTickPosition(TicksBelow);
}

void TTrackBar::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    // Qt's style draws a line for every tick across the whole range: never more ticks than the
    // track has pixels, or a wide range would take billions of lines a paint.
    const qint64 range = qint64(option->maximum) - option->minimum;
    const qint64 length = std::max(1, orientation() == Qt::Horizontal ? width() : height());
    const qint64 dense = (range + length - 1) / length;
    option->tickInterval = int(std::clamp<qint64>(std::max<qint64>(option->tickInterval, dense), 1, std::numeric_limits<int>::max()));
    // It also walks the ticks up to one past the maximum, which the largest int has not.
    if (option->maximum == std::numeric_limits<int>::max()) {
        option->maximum -= 1;
        option->minimum = std::min(option->minimum, option->maximum);
    }
}

void TTrackBar::keyPressEvent(QKeyEvent* e)
{
    if (const auto action = bars::actionOfKey(*e)) {
        triggerAction(*action);
        e->accept();
    } else {
        e->ignore();
    }
}
