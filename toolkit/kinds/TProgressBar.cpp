/*
 * A progress bar whose position always stays inside its range, even while the range changes.
 * setMin and setMax move the other end where needed, so min never exceeds max, and takeRange
 * clamps the old value into the new range. StepIt wraps around at either end, while StepBy stops
 * at the ends. paintEvent draws an empty range as a bar with nothing done, either smooth or in the
 * style's own way.
 */
#include "TProgressBar.h"
#include "Values.h"
#include "toolkit/paint/ProgressFace.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>
#include <limits>

namespace {

desc::ResolvedSetting defaultOf(desc::SettingId setting)
{
    return desc::resolvedDefault(desc::KindId::TProgressBar, setting);
}

int clamped(qint64 v)
{
    // Saturates a 64-bit sum to int, so that StepBy cannot overflow.
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TProgressBar::TProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , TControl(this, desc::KindId::TProgressBar)
    , m_smooth(values::toBool(defaultOf(desc::SettingId::Smooth)))
    , m_step(values::toInt(defaultOf(desc::SettingId::Step)))
{
    setTextVisible(false);
    setOrientation(values::toEnum<desc::ProgressBarOrientation>(defaultOf(desc::SettingId::ProgressBarOrientation)));
    // The range is set before the position, so the default position is clamped into it.
    takeRange(values::toInt(defaultOf(desc::SettingId::Min)), values::toInt(defaultOf(desc::SettingId::Max)));
    setPosition(values::toInt(defaultOf(desc::SettingId::Position)));
}

bool TProgressBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Min: return m_stated.take(*this, [&] { setMin(values::toInt(s)); });
    case desc::SettingId::Max: return m_stated.take(*this, [&] { setMax(values::toInt(s)); });
    case desc::SettingId::Position: return m_stated.take(*this, [&] { m_stated.state(values::toInt(s)); });
    case desc::SettingId::ProgressBarOrientation:
        setOrientation(values::toEnum<desc::ProgressBarOrientation>(s));
        return true;
    case desc::SettingId::Smooth: setSmooth(values::toBool(s)); return true;
    case desc::SettingId::Step: setStep(values::toInt(s)); return true;
    default: return TControl::apply(s, context);
    }
}

void TProgressBar::setMin(int min)
{
    // A maximum below the new minimum is raised to it: min 50 with max 20 gives the range 50..50.
    takeRange(min, std::max(min, maximum()));
}

void TProgressBar::setMax(int max)
{
    // A minimum above the new maximum is lowered to it in the same way.
    takeRange(std::min(minimum(), max), max);
}

void TProgressBar::takeRange(int min, int max)
{
    // Qt's bar forgets its value when the new range leaves it out; this one keeps the nearest.
    const int was = value();
    setRange(min, max);
    // Example: a value of 80 in a new range of 0..50 becomes 50.
    setPosition(was);
}

void TProgressBar::setPosition(int position)
{
    // std::clamp needs minimum <= maximum, which setMin, setMax and takeRange keep.
    setValue(std::clamp(position, minimum(), maximum()));
}

desc::ProgressBarOrientation TProgressBar::Orientation() const
{
    return orientation() == Qt::Vertical ? desc::ProgressBarOrientation::pbVertical : desc::ProgressBarOrientation::pbHorizontal;
}

void TProgressBar::setOrientation(desc::ProgressBarOrientation orientation)
{
    QProgressBar::setOrientation(orientation == desc::ProgressBarOrientation::pbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TProgressBar::setSmooth(bool smooth)
{
    m_smooth = smooth;
    update();
}

void TProgressBar::StepIt()
{
    // The sum is taken in 64 bits, so a large step cannot overflow. With max 100, value 95 and
    // step 10, the sum of 105 passes the maximum and wraps to the minimum; a negative step that
    // passes the minimum wraps to the maximum.
    const qint64 next = qint64(value()) + m_step;
    if (next > maximum())
        setPosition(minimum());
    else if (next < minimum())
        setPosition(maximum());
    else
        setPosition(int(next));
}

void TProgressBar::StepBy(int delta)
{
    // Unlike StepIt, it stops at the ends and does not wrap.
    setPosition(clamped(qint64(value()) + delta));
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // Qt takes an empty range for one of unknown progress and animates it; here it is a bar
    // with nothing done.
    if (option.minimum == option.maximum) {
        // Example: 5..5 is drawn as 5..6 with progress 5, an empty bar. At INT_MAX the minimum
        // moves down instead, so the maximum cannot overflow.
        if (option.maximum < std::numeric_limits<int>::max())
            ++option.maximum;
        else
            --option.minimum;
        option.progress = option.minimum;
    }
    // A smooth bar is drawn by the painting helper; otherwise the style draws its own bar.
    if (m_smooth)
        painting::paintSmoothProgress(p, option, *style(), this);
    else
        p.drawControl(QStyle::CE_ProgressBar, option);
}
