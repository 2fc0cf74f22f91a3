#include "TChart.h"
#include "Accessibility.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/paint/Painting.h"
#include "Values.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

const QString kChartFace = QStringLiteral(u"ＭＳ Ｐ明朝");
constexpr int kTitlePoints = 9;

}  // namespace

TChart::TChart(QWidget* parent)
    : QWidget(parent)
    , TControl(this)
    , m_footFont(titleFont())
{
    // Never focused by a click; the form's arrow rule can still move the focus here.
    setFocusPolicy(Qt::NoFocus);
}

QFont TChart::titleFont() const
{
    QFont f(kChartFace);
    f.setPointSize(kTitlePoints);
    return f;
}

bool TChart::apply(const desc::Step& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case TitleText: m_title = values::toStringList(s); break;
    case LeftWallColor: m_leftWall = values::toColour(s); break;
    case BottomWallColor: m_bottomWall = values::toColour(s); break;
    case FootFontCharset: break;
    case FootFontColor: m_footColour = values::toColour(s); break;
    case FootFontHeight: {
        const QFont f = fonts::fromHeight(m_footFont.family(), values::toInt(s));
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
    Plot g;
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const QFontMetrics fm(titleFont());
    const int titleLines = static_cast<int>(m_title.size());
    g.title = QRect(inner.left(), inner.top() + 4, inner.width(), fm.height() * titleLines);
    const int marginX = int(std::lround(inner.width() * 0.03));
    const int top = g.title.bottom() + 1 + 4;
    const int bottom = inner.bottom() - int(std::lround(inner.height() * 0.04));
    const QRect area(QPoint(inner.left() + marginX, top), QPoint(inner.right() - marginX, bottom));
    g.depth = int(std::lround(std::min(area.width(), area.height()) * 0.15));
    g.front = QRect(area.left(), area.top() + g.depth, area.width() - g.depth, area.height() - g.depth);
    g.back = g.front.translated(g.depth, -g.depth);
    return g;
}

void TChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    painting::frame3D(p, rect(), pal.color(QPalette::Light), pal.color(QPalette::Dark));

    const Plot g = plot();
    p.setFont(titleFont());
    p.setPen(Qt::blue);
    p.drawText(g.title, Qt::AlignHCenter | Qt::AlignTop, m_title.join(QLatin1Char('\n')));

    const QRect& f = g.front;
    const QRect& b = g.back;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_leftWall);
    p.drawPolygon(QPolygon({f.topLeft(), b.topLeft(), b.bottomLeft(), f.bottomLeft()}));
    p.setBrush(m_bottomWall);
    p.drawPolygon(QPolygon({f.bottomLeft(), b.bottomLeft(), b.bottomRight(), f.bottomRight()}));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b);

    // The axes: left and bottom on the front plane, top and right on the back one.
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(b.topLeft(), b.topRight());
    p.drawLine(b.topRight(), b.bottomRight());
}

QAccessibleInterface* TChart::accessibleInterface()
{
    return new accessibility::NamedInterface(this, QAccessible::Chart, titleText().join(QLatin1Char(' ')));
}
