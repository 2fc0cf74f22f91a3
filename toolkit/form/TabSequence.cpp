#include "TabSequence.h"

#include "description/TabOrder.h"
#include "toolkit/kinds/TControl.h"

#include <QKeyEvent>
#include <QWidget>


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
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i]->m_tabPlace = static_cast<long>(i);
}

TControl* TabSequence::neighbour(const TControl* from, Direction direction, Visit visit) const
{
    const auto n = static_cast<long>(m_controls.size());
    if (n == 0)
        return nullptr;
    const bool forward = direction == Direction::Forward;
    long start = forward ? -1 : n;
    if (from && from->m_tabPlace >= 0)
        start = from->m_tabPlace;
    for (long step = 1; step <= n; ++step) {
        const long i = ((start + (forward ? step : -step)) % n + n) % n;
        TControl* c = m_controls[static_cast<std::size_t>(i)];
        // Whether it is a tab stop first: Tab passes every unchecked button of a group on its
        // way, and asking each whether it is shown walks its parents.
        if ((visit == Visit::EveryControl || c->isTabStop()) && canTakeFocus(c))
            return c;
    }
    return nullptr;
}

void TabSequence::tab(const TControl* from, Direction direction) const
{
    if (TControl* target = neighbour(from, direction, Visit::TabStops))
        target->widget()->setFocus(reasonFor(direction));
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
