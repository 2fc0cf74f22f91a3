#include "Painted.h"

#include "benchmark/layout/Layout.h"
#include "toolkit/paint/BevelFace.h"
#include "toolkit/paint/ChartFace.h"
#include "toolkit/paint/PanelFace.h"
#include "toolkit/paint/SpeedButtonFace.h"

#include <QPainter>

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
    painting::paintPanel(p, rect(), palette(), isEnabled(), painting::PanelCut(m_outer), painting::PanelCut(m_inner), m_caption);
}

BenchBevel::BenchBevel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BenchBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    painting::paintBevel(p, rect(), palette(), m_raised, m_frame);
}

BenchImage::BenchImage(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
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
