/*
 * A chart widget with no data. It seeds its title, wall colours and foot font from the kind's
 * table defaults, overwrites them from description settings and repaints through the shared chart
 * painter. plot() reports where that painter places the title and the two planes, worked out from
 * the widget's rectangle and the number of title lines.
 */
#include "TChart.h"
#include "Accessibility.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/paint/ChartFace.h"
#include "Values.h"

#include <QPainter>

namespace {

// The table's default for one of the chart's settings; the constructor uses these to fill the
// members before any description setting arrives.
desc::ResolvedSetting fallback(desc::SettingId setting)
{
    return desc::resolvedDefault(desc::KindId::TChart, setting);
}

}  // namespace

TChart::TChart(QWidget* parent)
    : QWidget(parent)
    , TControl(this, desc::KindId::TChart)
    , m_title(values::toStringList(fallback(desc::SettingId::TitleText)))
    , m_leftWall(values::toColor(fallback(desc::SettingId::LeftWallColor)))
    , m_bottomWall(values::toColor(fallback(desc::SettingId::BottomWallColor)))
    , m_footFont(titleFont())
    , m_footColor(values::toColor(fallback(desc::SettingId::FootFontColor)))
{
    // Never focused by a click; the form's arrow rule can still move the focus here.
    setFocusPolicy(Qt::NoFocus);
}

QFont TChart::titleFont() const
{
    return painting::chartTitleFont();
}

bool TChart::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case TitleText: m_title = values::toStringList(s); break;
    case LeftWallColor: m_leftWall = values::toColor(s); break;
    case BottomWallColor: m_bottomWall = values::toColor(s); break;
    // Taken here so it does not fall through to TControl, though nothing is stored for it.
    case FootFontCharset: break;
    case FootFontColor: m_footColor = values::toColor(s); break;
    case FootFontHeight: {
        const QFont f = fonts::fromHeight(m_footFont.family(), values::toInt(s));
        // QFont::pixelSize() is -1 when a size was set in points, so such a result, or 0, gives a
        // 12-pixel foot font.
        m_footFont.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() : 12);
        break;
    }
    case FootFontName: m_footFont.setFamily(values::toString(s)); break;
    case FootFontStyle:
        m_footFont.setItalic(desc::hasMember(s.number(), desc::FontStyle::fsItalic));
        m_footFont.setBold(desc::hasMember(s.number(), desc::FontStyle::fsBold));
        m_footFont.setUnderline(desc::hasMember(s.number(), desc::FontStyle::fsUnderline));
        m_footFont.setStrikeOut(desc::hasMember(s.number(), desc::FontStyle::fsStrikeOut));
        break;
    default:
        return TControl::apply(s, context);
    }
    update();
    return true;
}

TChart::Plot TChart::plot() const
{
    const painting::ChartPlot g = painting::chartPlot(rect(), static_cast<int>(m_title.size()));
    return {g.title, g.front, g.back, g.depth};
}

void TChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintChart(p, rect(), palette(), m_title, m_leftWall, m_bottomWall);
}

QAccessibleInterface* TChart::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Chart, titleText().join(QLatin1Char(' ')));
}
