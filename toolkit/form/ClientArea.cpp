#include "ClientArea.h"

#include "toolkit/kinds/TControl.h"

#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace form {

ClientArea::ClientArea(QWidget& window, const std::vector<TControl*>& controls)
    : m_window(window)
    , m_viewport(new QWidget(&window))
    , m_client(new QWidget(m_viewport))
    , m_hbar(new QScrollBar(Qt::Horizontal, &window))
    , m_vbar(new QScrollBar(Qt::Vertical, &window))
    , m_docking(controls, [this] { layOut(); })
{
    m_client->setObjectName(QStringLiteral("client"));
    m_viewport->setObjectName(QStringLiteral("viewport"));
    for (QScrollBar* bar : {m_hbar, m_vbar}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar, &QScrollBar::valueChanged, &window, [this] { layOut(); });
    }
}

QSize ClientArea::extent() const
{
    return m_docking.extent();
}

ClientArea::Sizes ClientArea::sizesFor(QSize area, QSize need) const
{
    const int bar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window);
    // Each bar takes room from the other direction, so decide twice.
    Sizes s;
    for (int pass = 0; pass < 2; ++pass) {
        s.horizontal = need.width() > area.width() - (s.vertical ? bar : 0);
        s.vertical = need.height() > area.height() - (s.horizontal ? bar : 0);
    }
    s.view = QSize(std::max(0, area.width() - (s.vertical ? bar : 0)), std::max(0, area.height() - (s.horizontal ? bar : 0)));
    s.content = QSize(std::max(s.view.width(), need.width()), std::max(s.view.height(), need.height()));
    return s;
}

void ClientArea::layOut()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const QSize need = extent();
    const Sizes s = sizesFor(m_window.size() - QSize(0, m_top), need);
    const QSize view = s.view;
    const int bar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_window);

    m_hbar->setRange(0, std::max(0, need.width() - view.width()));
    m_hbar->setPageStep(std::max(1, view.width()));
    m_hbar->setSingleStep(8);
    m_hbar->setGeometry(0, m_top + view.height(), view.width(), bar);
    m_hbar->setVisible(s.horizontal);
    m_vbar->setRange(0, std::max(0, need.height() - view.height()));
    m_vbar->setPageStep(std::max(1, view.height()));
    m_vbar->setSingleStep(8);
    m_vbar->setGeometry(view.width(), m_top, bar, view.height());
    m_vbar->setVisible(s.vertical);

    m_viewport->setGeometry(QRect(QPoint(0, m_top), view));
    m_client->setGeometry(QRect(QPoint(s.horizontal ? -m_hbar->value() : 0, s.vertical ? -m_vbar->value() : 0), s.content));
    m_docking.layOut(s.content);
    m_inLayout = false;
}

void ClientArea::takePlaces(QSize client)
{
    const Sizes s = sizesFor(client - QSize(0, m_top), extent());
    Qt::Orientations scrolled;
    if (s.horizontal)
        scrolled |= Qt::Horizontal;
    if (s.vertical)
        scrolled |= Qt::Vertical;
    m_docking.takePlaces(s.content, scrolled);
    layOut();
}

void ClientArea::setTop(int top)
{
    m_top = std::max(0, top);
    layOut();
}

}  // namespace form
