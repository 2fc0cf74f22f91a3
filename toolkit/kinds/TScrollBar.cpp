/*
 * Keeps Min, Max, PageSize and LargeChange itself and gives Qt's slider a range derived from them,
 * so the thumb's far end stops at Max. Description settings arrive through apply; Min, Max,
 * Position and PageSize run inside m_stated.take, so a position stated before its range is taken
 * again once the range arrives. Paging by any route is moved to LargeChange, and every change of
 * value raises OnChange.
 */
#include "TScrollBar.h"
#include "BarKeys.h"
#include "Values.h"


#include <algorithm>
#include <limits>

namespace {

int defaultOf(desc::SettingId setting)
{
    return values::toInt(desc::resolvedDefault(desc::KindId::TScrollBar, setting));
}

// Narrows a 64-bit sum back to int, stopping at either end: a value near the int maximum plus a
// LargeChange stays at that maximum and does not wrap to a negative number.
int clamped(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TScrollBar::TScrollBar(QWidget* parent)
    : QScrollBar(parent)
    , TControl(this, desc::KindId::TScrollBar)
    , m_min(defaultOf(desc::SettingId::Min))
    , m_max(defaultOf(desc::SettingId::Max))
    , m_largeChange(defaultOf(desc::SettingId::LargeChange))
    , m_pageSize(defaultOf(desc::SettingId::PageSize))
{
    setKind(desc::ScrollBarKind(defaultOf(desc::SettingId::Kind)));
    setSingleStep(defaultOf(desc::SettingId::SmallChange));
    takeRange();
    // The range is taken first, because Qt bounds setValue by the range it holds at that moment.
    setValue(defaultOf(desc::SettingId::Position));
    // Qt pages by the step that also sizes the thumb; the page here is LargeChange, whichever
    // way it was asked for: a key, the trough, the context menu.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Qt has already stepped the slider position by pageStep at this point; setting it here
        // replaces that step with LargeChange before Qt takes it as the value.
        if (action == SliderPageStepAdd)
            setSliderPosition(clamped(qint64(value()) + m_largeChange));
        else if (action == SliderPageStepSub)
            setSliderPosition(clamped(qint64(value()) - m_largeChange));
    });
    // Connected only after the default position is set, so that setValue raises nothing.
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

bool TScrollBar::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Kind: setKind(values::toEnum<desc::ScrollBarKind>(s)); return true;
    case desc::SettingId::Min: return m_stated.take(*this, [&] { setMin(values::toInt(s)); });
    case desc::SettingId::Max: return m_stated.take(*this, [&] { setMax(values::toInt(s)); });
    case desc::SettingId::Position: return m_stated.take(*this, [&] { m_stated.state(values::toInt(s)); });
    case desc::SettingId::SmallChange: setSmallChange(values::toInt(s)); return true;
    case desc::SettingId::LargeChange: setLargeChange(values::toInt(s)); return true;
    case desc::SettingId::PageSize: return m_stated.take(*this, [&] { setPageSize(values::toInt(s)); });
    case desc::SettingId::OnChange: OnChange = context.handler(s.number()); return true;
    default: return TControl::apply(s, context);
    }
}

desc::ScrollBarKind TScrollBar::Kind() const
{
    return orientation() == Qt::Vertical ? desc::ScrollBarKind::sbVertical : desc::ScrollBarKind::sbHorizontal;
}

void TScrollBar::setKind(desc::ScrollBarKind kind)
{
    setOrientation(kind == desc::ScrollBarKind::sbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TScrollBar::setMin(int min)
{
    m_min = min;
    // Max follows Min up: setMin(50) with Max at 10 makes both 50.
    m_max = std::max(m_max, min);
    takeRange();
}

void TScrollBar::setMax(int max)
{
    m_max = max;
    m_min = std::min(m_min, max);
    takeRange();
}

void TScrollBar::setPosition(int position)
{
    // Clamps to Qt's range, not to Max: with Min 0, Max 100 and PageSize 10 the highest position
    // is 91.
    setValue(std::clamp(position, minimum(), maximum()));
}

void TScrollBar::setPageSize(int size)
{
    // A negative page counts as no page.
    m_pageSize = std::max(size, 0);
    takeRange();
}

void TScrollBar::takeRange()
{
    // With a page the last position leaves room for it: Max 100 and PageSize 10 give a reach of
    // 91; with no page the reach is Max.
    qint64 reach = m_pageSize > 0 ? qint64(m_max) - m_pageSize + 1 : m_max;
    // Qt's style sizes the thumb by the range plus the page in unsigned 32 bits: the full span
    // of int with a page would wrap to nothing and divide by it.
    reach = std::min<qint64>(reach, qint64(m_min) + std::numeric_limits<quint32>::max() - m_pageSize);
    // Reach is never below Min, so a page wider than the range gives one position: Min 0, Max 5
    // and PageSize 10 give a reach of -4, and the range becomes 0..0.
    setRange(m_min, clamped(std::max<qint64>(m_min, reach)));
    // pageStep only sizes the thumb here; paging uses LargeChange.
    setPageStep(m_pageSize);
}

void TScrollBar::keyPressEvent(QKeyEvent* e)
{
    // A key with a slider action triggers it, so PgUp and PgDn also pass through the
    // actionTriggered handler. Any other key is ignored and goes on to the parent.
    if (const auto action = bars::actionOfKey(*e)) {
        triggerAction(*action);
        e->accept();
    } else {
        e->ignore();
    }
}
