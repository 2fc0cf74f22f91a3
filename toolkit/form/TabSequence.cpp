#include "TabSequence.h"

#include "description/TabOrder.h"
#include "toolkit/kinds/TControl.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace form {


namespace {

bool canTakeFocus(const TControl* c)
{
    return c->widget()->isVisibleTo(c->widget()->window()) && c->widget()->isEnabled();
}

Qt::FocusReason reasonFor(TabSequence::Direction direction)
{
    return direction == TabSequence::Direction::Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
}

}  // namespace

void TabSequence::sort(const std::vector<TControl*>& controls)
{
    // The order is the description library's rule, which the benchmark's hand-written windows
    // follow too; whether a control is a tab stop and can take the focus is asked at each key.
    std::vector<desc::TabEntry> entries;
    entries.reserve(controls.size());
    for (const TControl* c : controls)
        entries.push_back({c->windowed(), c->TabOrder(), false, false});
    m_controls.clear();
    for (std::size_t i : desc::tabOrder(entries).order)
        m_controls.push_back(controls[i]);
    m_places.clear();
    m_places.reserve(qsizetype(m_controls.size()));
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        m_places.insert(m_controls[i], static_cast<long>(i));
    const auto n = static_cast<long>(m_controls.size());
    m_runs.assign(m_controls.size(), Run{0, 0});
    for (long first = 0; first < n;) {
        const void* group = m_controls[std::size_t(first)]->tabGroup();
        long end = first + 1;
        while (group && end < n && m_controls[std::size_t(end)]->tabGroup() == group)
            ++end;
        for (long i = first; i < end; ++i)
            m_runs[std::size_t(i)] = {first, end};
        first = end;
    }
}

TControl* TabSequence::neighbour(const TControl* from, Direction direction, Visit visit) const
{
    const auto n = static_cast<long>(m_controls.size());
    if (n == 0)
        return nullptr;
    const bool forward = direction == Direction::Forward;
    long start = forward ? -1 : n;
    if (const long place = placeOf(from); place >= 0)
        start = place;
    const auto wrap = [n](long i) { return (i % n + n) % n; };
    // Visits each place once, from the one after `start` round to `start` itself.
    for (long visited = 0, i = wrap(start + (forward ? 1 : -1)); visited < n;) {
        TControl* c = m_controls[std::size_t(i)];
        const void* group = visit == Visit::TabStops ? c->tabGroup() : nullptr;
        if (!group) {
            if ((visit == Visit::EveryControl || c->isTabStop()) && canTakeFocus(c))
                return c;
            ++visited;
            i = wrap(i + (forward ? 1 : -1));
            continue;
        }
        // A run of one group holds no tab stop but the group's own: the places of the run
        // still ahead on the way are passed at once, that one stop tried if it is among them.
        const Run run = m_runs[std::size_t(i)];
        const long ahead = forward ? run.end - i : i - run.first + 1;
        const long passed = std::min(ahead, n - visited);
        if (const TControl* stop = c->tabStopOfGroup()) {
            const long place = placeOf(stop);
            const long offset = forward ? place - i : i - place;
            if (place >= 0 && offset >= 0 && offset < passed && stop->isTabStop() && canTakeFocus(stop))
                return const_cast<TControl*>(stop);
        }
        visited += passed;
        i = wrap(i + (forward ? passed : -passed));
    }
    return nullptr;
}

bool TabSequence::tab(const TControl* from, Direction direction) const
{
    if (TControl* target = neighbour(from, direction, Visit::TabStops)) {
        target->widget()->setFocus(reasonFor(direction));
        return true;
    }
    return !from || canTakeFocus(from);
}

bool TabSequence::arrowKey(TControl& control, const QKeyEvent& key) const
{
    const bool forward = key.key() == Qt::Key_Right || key.key() == Qt::Key_Down;
    const bool backward = key.key() == Qt::Key_Left || key.key() == Qt::Key_Up;
    if ((!forward && !backward) || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    switch (control.arrowKeys()) {
    case ArrowKeys::Caret:
        return false;
    case ArrowKeys::Swallow:
        return true;
    case ArrowKeys::Navigate:
        break;
    }
    const Direction direction = forward ? Direction::Forward : Direction::Backward;
    TControl* target = neighbour(&control, direction, Visit::EveryControl);
    if (target && target != &control) {
        target->widget()->setFocus(reasonFor(direction));
        target->arrivedByArrowKey();
    }
    return true;
}

}  // namespace form
