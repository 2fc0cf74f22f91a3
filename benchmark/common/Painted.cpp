#include "Painted.h"

#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

#include <cmath>

namespace {

void outline(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), bottomRight);
}

QFont chartFont()
{
    QFont f(QStringLiteral(u"ＭＳ Ｐ明朝"));
    f.setPointSize(9);
    return f;
}

}  // namespace

BenchChart::BenchChart(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BenchChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    outline(p, rect(), pal.color(QPalette::Light), pal.color(QPalette::Dark));

    const QFont font = chartFont();
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const QRect title(inner.left(), inner.top() + 4, inner.width(), QFontMetrics(font).height() * int(m_title.size()));
    const int marginX = int(std::lround(inner.width() * 0.03));
    const int top = title.bottom() + 1 + 4;
    const int bottom = inner.bottom() - int(std::lround(inner.height() * 0.04));
    const QRect area(QPoint(inner.left() + marginX, top), QPoint(inner.right() - marginX, bottom));
    const int depth = int(std::lround(std::min(area.width(), area.height()) * 0.15));
    const QRect f(area.left(), area.top() + depth, area.width() - depth, area.height() - depth);
    const QRect b = f.translated(depth, -depth);

    p.setFont(font);
    p.setPen(Qt::blue);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, m_title.join(QLatin1Char('\n')));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_leftWall);
    p.drawPolygon(QPolygon({f.topLeft(), b.topLeft(), b.bottomLeft(), f.bottomLeft()}));
    p.setBrush(m_bottomWall);
    p.drawPolygon(QPolygon({f.bottomLeft(), b.bottomLeft(), b.bottomRight(), f.bottomRight()}));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(f.topLeft(), f.bottomLeft());
    p.drawLine(f.bottomLeft(), f.bottomRight());
    p.drawLine(b.topLeft(), b.topRight());
    p.drawLine(b.topRight(), b.bottomRight());
}

BenchPanel::BenchPanel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BenchPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    QRect r = rect();
    for (int cut : {m_outer, m_inner}) {
        if (cut == None)
            continue;
        const bool lowered = cut == Lowered;
        outline(p, r, pal.color(lowered ? QPalette::Dark : QPalette::Light), pal.color(lowered ? QPalette::Light : QPalette::Dark));
        r.adjust(1, 1, -1, -1);
    }
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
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
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor first = m_raised ? light : shadow;
    const QColor second = m_raised ? shadow : light;
    if (m_frame) {
        outline(p, rect().adjusted(0, 0, -1, -1), first, second);
        outline(p, rect().adjusted(1, 1, 0, 0), second, first);
    } else {
        outline(p, rect(), first, second);
    }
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
    const QPalette& pal = palette();
    qDrawWinButton(&p, rect(), pal, false, &pal.brush(QPalette::Button));
    if (m_caption.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    QFont crisp = font();
    crisp.setStyleStrategy(QFont::NoAntialias);
    p.setFont(crisp);
    if (isEnabled()) {
        p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
        p.drawText(rect(), flags, m_caption);
        return;
    }
    p.setPen(pal.color(QPalette::Active, QPalette::Light));
    p.drawText(rect().translated(1, 1), flags, m_caption);
    p.setPen(pal.color(QPalette::Active, QPalette::Dark));
    p.drawText(rect(), flags, m_caption);
}
