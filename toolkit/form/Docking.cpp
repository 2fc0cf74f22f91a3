#include "Docking.h"

#include "toolkit/kinds/TControl.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace form {

namespace {

// Where one edge and the length of a child go along one direction of its parent, which was
// `from` long when the child was at `at` (`length` long) and is `to` long now.
struct Span {
    int at;
    int length;
};

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

Span follow(Span was, int from, int to, bool near, bool far)
{
    if (to == from)
        return was;
    if (near && far)
        return {was.at, std::max(0, was.length + to - from)};
    if (far)
        return {was.at + to - from, was.length};
    if (near || from <= 0)
        return was;
    // The centre keeps its fraction of the parent, rounded half up: (at + length / 2) / from.
    const std::int64_t centreTwice = 2 * std::int64_t(was.at) + was.length;
    const std::int64_t twice = centreTwice * to - std::int64_t(was.length) * from;
    return {int(std::clamp<std::int64_t>(floorDiv(twice + from, 2 * std::int64_t(from)), -32768, 32767)), was.length};
}

// The least length of the parent at which the child lies inside it.
int need(Span was, int from, bool near, bool far, bool keepRoom)
{
    const int end = was.at + was.length;
    if (near && !far)
        return end;
    // A layout that did not fit where its places were taken keeps its room: the parent's length
    // then was what the children needed, and a child at the far edge defines it.
    const int kept = keepRoom ? end : 0;
    if (near && far)
        return std::max({kept, was.at, from - was.length});  // shrunk to nothing, not past it
    if (far)
        return std::max({kept, 0, from - was.at});
    if (from <= 0)
        return std::max(kept, end);
    // Centred: the least length at which the rounded place starts at 0 or after and ends at
    // the parent's end or before, from the exact bounds and then a pixel or two for rounding.
    const std::int64_t len = was.length;
    std::int64_t least = 0;
    if (const std::int64_t d = 2 * std::int64_t(was.at) + len; d > 0)
        least = std::max(least, (len * from + d - 1) / d);
    if (const std::int64_t d = 2 * (std::int64_t(from) - was.at) - len; d > 0)
        least = std::max(least, (len * from + d - 1) / d);
    least = std::min<std::int64_t>(least, 32767);
    for (int i = 0; i < 4; ++i) {
        const Span s = follow(was, from, int(least), false, false);
        if (s.at >= 0 && s.at + s.length <= least)
            break;
        ++least;
    }
    return std::max(kept, int(least));
}

bool isDocked(const TControl& c)
{
    return c.Align() != TAlign::None;
}

// Tells the docking when a docked child was shown, hidden or resized. The parent's own
// visibility sends neither of the first two, and a child hidden before its parent is shown is
// still told: ShowToParent and HideToParent are what Qt sends for the child's own.
class DockWatch : public QObject {
public:
    explicit DockWatch(std::function<void()> changed)
        : m_changed(std::move(changed))
    {
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Resize: m_changed(); break;
        default: break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_changed;
};

}  // namespace

Docking::Docking(const std::vector<TControl*>& children, std::function<void()> changed)
    : m_children(children)
    , m_changed(std::move(changed))
{
}

Docking::~Docking() = default;

std::vector<std::optional<QRect>> Docking::docked(const std::vector<TControl*>& children, const QRect& area)
{
    std::vector<std::optional<QRect>> out(children.size());
    int top = area.top();
    int bottom = area.top() + area.height();
    int left = area.left();
    int right = area.left() + area.width();
    const auto each = [&](TAlign align, auto place) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->Align() == align && !children[i]->widget()->isHidden())
                out[i] = place(*children[i]);
    };
    each(TAlign::Top, [&](const TControl& c) {
        const QRect r(area.left(), top, area.width(), c.Height());
        top += c.Height();
        return r;
    });
    each(TAlign::Bottom, [&](const TControl& c) {
        bottom -= c.Height();
        return QRect(area.left(), bottom, area.width(), c.Height());
    });
    const int middle = std::max(0, bottom - top);
    each(TAlign::Left, [&](const TControl& c) {
        const QRect r(left, top, c.Width(), middle);
        left += c.Width();
        return r;
    });
    each(TAlign::Right, [&](const TControl& c) {
        right -= c.Width();
        return QRect(right, top, c.Width(), middle);
    });
    // Validation lets one parent have one; a second would lie under the first.
    each(TAlign::Client, [&](const TControl&) { return QRect(left, top, std::max(0, right - left), middle); });
    return out;
}

void Docking::takePlaces(QSize client, Qt::Orientations scrolled)
{
    take(client, scrolled);
}

void Docking::placedAt(QSize outer)
{
    if (!m_taken)
        m_placedAt = outer;
}

void Docking::take(QSize client, Qt::Orientations scrolled)
{
    m_taken = true;
    m_client = client;
    m_places.assign(m_children.size(), Place{});
    const auto dock = docked(m_children, QRect(QPoint(0, 0), client));
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        TControl& c = *m_children[i];
        Place& p = m_places[i];
        p.at = dock[i].value_or(c.bounds());
        p.parent = client;
        p.laidOut = c.bounds();
        p.scrolled = scrolled;
        p.taken = true;
        // A page's bounds are its page control's: it is placed where that is.
        if (auto* holder = dynamic_cast<HoldsControls*>(&c))
            holder->docking().placedAt(p.at.size());
        for (TControl* page : c.childControls())
            if (!page->hasBounds())
                if (auto* holder = dynamic_cast<HoldsControls*>(page))
                    holder->docking().placedAt(p.at.size());
    }
}

Docking::Place Docking::placeOf(std::size_t i) const
{
    const TControl& c = *m_children[i];
    if (i < m_places.size() && m_places[i].taken && c.bounds() == m_places[i].laidOut)
        return m_places[i];
    // Given other bounds from outside since it was last laid out: its distances are taken from
    // there, in the parent as it was then.
    Place p;
    p.at = c.bounds();
    p.parent = m_client;
    p.laidOut = c.bounds();
    p.taken = true;
    return p;
}

void Docking::watch()
{
    if (m_places.size() < m_children.size())
        m_places.resize(m_children.size());
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_places[i].watched || !isDocked(*m_children[i]))
            continue;
        if (!m_watch)
            m_watch = std::make_unique<DockWatch>([this] {
                if (!m_inLayout)
                    m_changed();
            });
        m_children[i]->widget()->installEventFilter(m_watch.get());
        m_places[i].watched = true;
    }
}

void Docking::layOut(QSize client, QSize outer)
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    if (!m_taken && m_placedAt) {
        // The client area follows the container by fixed margins (a frame, a caption, a row of
        // tabs), so its size where the container was placed is the one now as far off.
        const QSize margins = outer - client;
        take((*m_placedAt - margins).expandedTo(QSize(0, 0)), {});
    }
    watch();
    const auto dock = docked(m_children, QRect(QPoint(0, 0), client));
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        TControl& c = *m_children[i];
        if (!c.hasBounds())
            continue;
        QRect r;
        if (isDocked(c)) {
            if (!dock[i])
                continue;
            r = *dock[i];
        } else {
            if (!m_taken)
                continue;
            const Place p = placeOf(i);
            const Span h = follow({p.at.left(), p.at.width()}, p.parent.width(), client.width(), c.anchoredTo(TAnchor::Left),
                                  c.anchoredTo(TAnchor::Right));
            const Span v = follow({p.at.top(), p.at.height()}, p.parent.height(), client.height(), c.anchoredTo(TAnchor::Top),
                                  c.anchoredTo(TAnchor::Bottom));
            if (Place& kept = m_places[i]; !kept.taken || p.at != kept.at || p.parent != kept.parent) {
                kept.at = p.at;
                kept.parent = p.parent;
                kept.scrolled = {};
                kept.taken = true;
            }
            r = QRect(h.at, v.at, h.length, v.length);
        }
        if (c.bounds() != r)
            c.setBounds(r);
        m_places[i].laidOut = r;
    }
    m_client = client;
    m_inLayout = false;
}

QSize Docking::extent() const
{
    int width = 0;
    int height = 0;
    int docksWide = 0;
    int docksHigh = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const TControl& c = *m_children[i];
        if (c.widget()->isHidden() || !c.hasBounds())
            continue;
        switch (c.Align()) {
        case TAlign::Top:
        case TAlign::Bottom: docksHigh += c.Height(); continue;
        case TAlign::Left:
        case TAlign::Right: docksWide += c.Width(); continue;
        case TAlign::Client: continue;
        case TAlign::None: break;
        }
        if (!m_taken) {
            width = std::max(width, c.Left() + c.Width());
            height = std::max(height, c.Top() + c.Height());
            continue;
        }
        const Place p = placeOf(i);
        width = std::max(width, need({p.at.left(), p.at.width()}, p.parent.width(), c.anchoredTo(TAnchor::Left),
                                     c.anchoredTo(TAnchor::Right), p.scrolled & Qt::Horizontal));
        height = std::max(height, need({p.at.top(), p.at.height()}, p.parent.height(), c.anchoredTo(TAnchor::Top),
                                       c.anchoredTo(TAnchor::Bottom), p.scrolled & Qt::Vertical));
    }
    return {width + docksWide, height + docksHigh};
}

}  // namespace form
