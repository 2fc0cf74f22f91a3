/*
 * Widgets that draw the custom-painted faces: each paintEvent hands the widget's rect, palette and
 * stored properties to the shared painting functions, except the status bar, which draws its
 * panels and size grip itself with Qt's shade panels and lines. Every constructor sets
 * Qt::NoFocus, so none of them takes keyboard focus.
 */
#include "Painted.h"

#include "benchmark/layout/Layout.h"
#include "toolkit/paint/BevelFace.h"
#include "toolkit/paint/ChartFace.h"
#include "toolkit/paint/PanelFace.h"
#include "toolkit/paint/SpeedButtonFace.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

// The panel's cuts travel as the numbers of layout::Cut.
static_assert(int(layout::Cut::None) == int(painting::PanelCut::None));
static_assert(int(layout::Cut::Lowered) == int(painting::PanelCut::Lowered));
static_assert(int(layout::Cut::Raised) == int(painting::PanelCut::Raised));

BenchChart::BenchChart(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BenchChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintChart(p, rect(), palette(), m_title, m_leftWall, m_bottomWall);
}

BenchPanel::BenchPanel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BenchPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The int cuts from the outerCut and innerCut properties are cast straight to PanelCut, which
    // the static_asserts above keep numbered like layout::Cut.
    painting::paintPanel(p, rect(), palette(), isEnabled(), painting::PanelCut(m_outer), painting::PanelCut(m_inner), m_caption);
}

BenchBevel::BenchBevel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background before paintEvent, so whatever paintBevel leaves unpainted
    // shows what lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
}

void BenchBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintBevel(p, rect(), palette(), m_raised, m_frame);
}

BenchImage::BenchImage(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

BenchStatusBar::BenchStatusBar(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QString BenchStatusBar::widths() const
{
    QStringList out;
    for (const int w : m_widths)
        out << QString::number(w);
    return out.join(QLatin1Char(','));
}

void BenchStatusBar::setWidths(const QString& widths)
{
    m_widths.clear();
    // SkipEmptyParts makes an empty string give no widths at all, and a part that is not a number
    // reads as 0.
    for (const QString& w : widths.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_widths << w.toInt();
}

void BenchStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Panels 2 pixels apart, each one a pixel's sunk frame around its text, inset 2 from the top.
    int x = 0;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        const int given = i < m_widths.size() ? m_widths[i] : -1;
        // A negative or missing width, or the last panel, takes everything right of x; with widths
        // "80", two texts and width 300, the panels start at 0 and 80 and are 78 and 218 wide.
        const int w = given < 0 || i == m_texts.size() - 1 ? width() - x : given;
        // The 2 taken off leaves the gap between panels, and max keeps a panel squeezed to nothing
        // at zero width.
        const QRect panel(x, 2, std::max(w - 2, 0), height() - 2);
        qDrawShadePanel(&p, panel, palette(), true, 1);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(panel.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_texts[i]);
        x += w;
    }
    // The size grip: three ridges across the bottom right-hand corner, each two shadow lines
    // below a light one.
    const int right = width() - 1, bottom = height() - 1;
    for (int ridge = 0; ridge < 3; ++ridge) {
        // k is 3, 7 and 11, so each ridge starts 4 pixels further from the corner than the one
        // before.
        const int k = 3 + 4 * ridge;
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(right - k - 2, bottom, right, bottom - k - 2);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(right - k - 1, bottom, right, bottom - k - 1);
        p.drawLine(right - k, bottom, right, bottom - k);
    }
}

BenchSpeedButton::BenchSpeedButton(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BenchSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintSpeedButton(p, rect(), palette(), font(), isEnabled(), false, m_caption);
}
