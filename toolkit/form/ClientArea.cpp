/*
 * Lays the form's controls on a client widget inside a viewport under the top strip, with scroll
 * bars beside it. The extent of the shown controls decides which bars appear and how large the
 * client is. Bottom-docked controls are stacked by layOut itself. The bars' value changes lay
 * everything out again.
 */
#include "ClientArea.h"

#include "toolkit/kinds/TControl.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace form {

ClientArea::ClientArea(QWidget& window, const std::vector<TControl*>& controls)
    : m_window(window)
    , m_controls(controls)
    , m_viewport(new QWidget(&window))
    , m_client(new QWidget(m_viewport))
    , m_hbar(new QScrollBar(Qt::Horizontal, &window))
    , m_vbar(new QScrollBar(Qt::Vertical, &window))
{
    m_client->setObjectName(QStringLiteral("client"));
    m_viewport->setObjectName(QStringLiteral("viewport"));
    for (QScrollBar* bar : {m_hbar, m_vbar}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        // Scrolling lays the area out again. A range change that layOut itself makes re-enters it
        // and returns at the m_inLayout guard.
        QObject::connect(bar, &QScrollBar::valueChanged, &window, [this] { layOut(); });
    }
}

QSize ClientArea::extent() const
{
    int right = 0;
    int bottom = 0;
    int docked = 0;
    for (const TControl* c : m_controls) {
        // Hidden controls take no room.
        if (c->widget()->isHidden())
            continue;
        // Bottom-docked controls add only their heights, because layOut places them itself rather
        // than by their edges.
        if (c->Align() == TAlign::Bottom) {
            docked += c->Height();
            continue;
        }
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    return {right, bottom + docked};
}

void ClientArea::layOut()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const QSize area = m_window.size() - QSize(0, m_top);
    const QSize need = extent();
    const int bar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window);
    // Each bar takes room from the other direction, so decide twice.
    bool needH = false;
    bool needV = false;
    // A second pass is needed because one bar can cause the other: with an area of 300×200, a need
    // of 290×210 and a bar of 16, pass 0 finds only needV; pass 1 then finds 290 > 284, so needH
    // too.
    for (int pass = 0; pass < 2; ++pass) {
        needH = need.width() > area.width() - (needV ? bar : 0);
        needV = need.height() > area.height() - (needH ? bar : 0);
    }
    // Clamped at 0 for a window smaller than a bar.
    const QSize view(std::max(0, area.width() - (needV ? bar : 0)), std::max(0, area.height() - (needH ? bar : 0)));

    m_hbar->setRange(0, std::max(0, need.width() - view.width()));
    m_hbar->setPageStep(std::max(1, view.width()));
    m_hbar->setSingleStep(8);
    m_hbar->setGeometry(0, m_top + view.height(), view.width(), bar);
    m_hbar->setVisible(needH);
    m_vbar->setRange(0, std::max(0, need.height() - view.height()));
    m_vbar->setPageStep(std::max(1, view.height()));
    m_vbar->setSingleStep(8);
    m_vbar->setGeometry(view.width(), m_top, bar, view.height());
    m_vbar->setVisible(needV);

    m_viewport->setGeometry(QRect(QPoint(0, m_top), view));
    const QSize content(std::max(view.width(), need.width()), std::max(view.height(), need.height()));
    // The client moves by the bars' values, but only along a direction that has a bar, so a stale
    // value does not shift content that fits.
    m_client->setGeometry(QRect(QPoint(needH ? -m_hbar->value() : 0, needV ? -m_vbar->value() : 0), content));

    // Bottom-docked controls stack upward from the client's bottom, the first listed lowest, each
    // spanning the whole content width.
    int bottom = content.height();
    for (TControl* c : m_controls) {
        if (c->Align() != TAlign::Bottom || c->widget()->isHidden())
            continue;
        bottom -= c->Height();
        c->setBounds(QRect(0, bottom, content.width(), c->Height()));
    }
    m_inLayout = false;
}

void ClientArea::setTop(int top)
{
    // An unchanged top skips the layout.
    if (top == m_top)
        return;
    m_top = top;
    layOut();
}

}  // namespace form
