#include "TabSequence.h"

#include "description/TabOrder.h"
#include "toolkit/kinds/TControl.h"
#include "toolkit/kinds/TGroupBox.h"
#include "toolkit/kinds/TLabel.h"
#include "toolkit/kinds/TPageControl.h"
#include "toolkit/kinds/TTabSheet.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>
#include <functional>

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

bool isInside(const TControl* control, const TControl& container)
{
    for (const TControl* c = control ? control->parentControl() : nullptr; c; c = c->parentControl())
        if (c == &container)
            return true;
    return false;
}

}  // namespace

void TabSequence::sort(const std::vector<TControl*>& controls)
{
    // The order is the description library's rule, which the benchmark's hand-written windows
    // follow too; whether a control is a tab stop and can take the focus is asked at each key.
    QHash<const TControl*, std::size_t> indexOf;
    indexOf.reserve(qsizetype(controls.size()));
    std::vector<desc::TabEntry> entries;
    entries.reserve(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const TControl* c = controls[i];
        indexOf.insert(c, i);
        desc::TabEntry e{c->windowed(), c->TabOrder(), false, false};
        if (const TControl* parent = c->parentControl())
            if (const auto it = indexOf.constFind(parent); it != indexOf.cend())
                e.parent = *it;
        e.grouping = c->ordered() && !c->windowed();
        entries.push_back(e);
    }
    m_walk.clear();
    m_controls.clear();
    m_labels.clear();
    for (TControl* c : controls)
        if (auto* label = dynamic_cast<TLabel*>(c))
            m_labels.push_back(label);
    m_inside.clear();
    // Each container's windowed controls lie together in the walk, from the first after it to
    // where the walk leaves the last container that is still open.
    std::vector<std::pair<const TControl*, long>> open;
    const auto close = [&](const TControl* parent) {
        while (!open.empty() && open.back().first != parent) {
            m_inside.insert(open.back().first, Run{open.back().second, long(m_controls.size())});
            open.pop_back();
        }
    };
    for (std::size_t i : desc::tabOrder(entries).order) {
        TControl* c = controls[i];
        close(c->parentControl());
        m_walk.push_back(c);
        if (c->windowed())
            m_controls.push_back(c);
        if (!c->childControls().empty())
            open.emplace_back(c, long(m_controls.size()));
    }
    close(nullptr);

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

TControl* TabSequence::firstTabStopInside(const TControl& container) const
{
    const Run inside = m_inside.value(&container, Run{0, 0});
    for (long i = inside.first; i < inside.end;) {
        TControl* c = m_controls[std::size_t(i)];
        if (!c->tabGroup()) {
            if (c->isTabStop() && canTakeFocus(c))
                return c;
            ++i;
            continue;
        }
        // A group's one stop, where it lies in this run of the group: a large group is passed
        // in one step, as Tab passes it.
        const long end = std::min(m_runs[std::size_t(i)].end, inside.end);
        if (const TControl* stop = c->tabStopOfGroup()) {
            const long place = placeOf(stop);
            if (place >= i && place < end && stop->isTabStop() && canTakeFocus(stop))
                return const_cast<TControl*>(stop);
        }
        i = end;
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
    if (!forward && !backward)
        return false;
    // A page control's tabs would take an arrow with any modifier as a plain one.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return control.arrowKeys() == ArrowKeys::Pages;
    switch (control.arrowKeys()) {
    case ArrowKeys::Caret:
        return false;
    case ArrowKeys::Swallow:
        return true;
    case ArrowKeys::Pages: {
        if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right)
            return true;
        auto& pages = dynamic_cast<TPageControl&>(control);
        // Towards the tab drawn on that side: the row of tabs runs the other way from right
        // to left.
        const bool next = (key.key() == Qt::Key_Right) != pages.isRightToLeft();
        if (TTabSheet* page = pages.pageBeside(next ? TPageControl::Step::Next : TPageControl::Step::Previous, TPageControl::AtEnd::Stop))
            pages.choosePage(*page);
        return true;
    }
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

bool TabSequence::pageKey(TControl& control, const QKeyEvent& key) const
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool back = key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (mods & Qt::ShiftModifier));
    if (!back && key.key() != Qt::Key_Tab)
        return false;
    TPageControl* pages = nullptr;
    for (TControl* c = &control; c && !pages; c = c->parentControl())
        pages = dynamic_cast<TPageControl*>(c);
    if (!pages)
        return false;
    TTabSheet* page = pages->pageBeside(back ? TPageControl::Step::Previous : TPageControl::Step::Next, TPageControl::AtEnd::Wrap);
    if (page)
        pages->choosePage(*page, [&] {
            TControl* first = firstTabStopInside(*page);
            (first ? first : pages)->widget()->setFocus(Qt::TabFocusReason);
        });
    return true;
}

int TabSequence::mnemonicOf(const TControl& control)
{
    QString caption;
    if (control.windowed()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control.widget()))
            caption = button->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(control.widget()))
            caption = box->title();
    } else if (const auto* group = dynamic_cast<const TGroupBox*>(&control)) {
        caption = group->Caption();
    } else if (const auto* page = dynamic_cast<const TTabSheet*>(&control)) {
        caption = page->Caption();
    }
    if (!caption.contains(u'&'))
        return 0;
    const QKeySequence alt = QKeySequence::mnemonic(caption);
    return alt.isEmpty() ? 0 : alt[0].key();
}

bool TabSequence::hasMnemonic(int key) const
{
    return key
        && (std::any_of(m_walk.begin(), m_walk.end(), [key](const TControl* c) { return mnemonicOf(*c) == key; })
            || std::any_of(m_labels.begin(), m_labels.end(), [key](const TLabel* l) { return l->mnemonicKey() == key; }));
}

bool TabSequence::reachable(const TControl& control)
{
    if (control.windowed())
        return canTakeFocus(&control);
    if (!control.widget()->isEnabled())
        return false;
    // A page not shown hides what is on it only until it is shown.
    for (const TControl* c = &control; c; c = c->parentControl()) {
        if (const auto* page = dynamic_cast<const TTabSheet*>(c)) {
            if (!page->TabVisible())
                return false;
        } else if (c->widget()->isHidden()) {
            return false;
        }
    }
    return true;
}

void TabSequence::showPagesRound(const TControl& control, const std::function<void()>& then)
{
    // The innermost page not shown first; each page control raises OnChange once `then` has
    // placed the focus, the outer ones after the inner.
    for (const TControl* c = &control; c; c = c->parentControl()) {
        const auto* page = dynamic_cast<const TTabSheet*>(c);
        if (!page || !page->pageControl() || page->pageControl()->ActivePage() == page)
            continue;
        TPageControl* pages = page->pageControl();
        pages->choosePage(*const_cast<TTabSheet*>(page), [&] { showPagesRound(*pages, then); });
        return;
    }
    then();
}

bool TabSequence::mnemonic(int key, const TControl* focused) const
{
    if (!key)
        return false;
    // A label a person sees and can use has its mnemonic at the place of the control it labels.
    std::vector<const TControl*> labelled;
    for (const TLabel* label : m_labels)
        if (label->mnemonicKey() == key && label->FocusControl() && canTakeFocus(label))
            labelled.push_back(label->FocusControl());
    const auto isLabelled = [&](const TControl* c) { return std::find(labelled.begin(), labelled.end(), c) != labelled.end(); };
    // The controls that have it and can be reached, in the walk's order, and of them the last
    // that holds the focus: itself, something inside it, or the page control of a page shown.
    std::vector<TControl*> found;
    long holding = -1;
    for (TControl* c : m_walk) {
        if ((mnemonicOf(*c) != key && !isLabelled(c)) || !reachable(*c))
            continue;
        const auto* page = dynamic_cast<const TTabSheet*>(c);
        if (focused && (focused == c || isInside(focused, *c)
                        || (page && page->pageControl() == focused && page->pageControl()->ActivePage() == page)))
            holding = long(found.size());
        found.push_back(c);
    }
    if (found.empty())
        return false;
    TControl* target = found[std::size_t(holding + 1) % found.size()];
    if (target->windowed()) {
        target->widget()->setFocus(Qt::ShortcutFocusReason);
        // A label's control is only focused: a check box it labels is not toggled.
        if (found.size() == 1 && mnemonicOf(*target) == key)
            if (auto* button = qobject_cast<QAbstractButton*>(target->widget()))
                button->click();
        return true;
    }
    // A page, or a group box, is a way to its first tab stop, on the page shown once it is; a
    // page with none leaves the focus on its page control.
    auto* page = dynamic_cast<TTabSheet*>(target);
    showPagesRound(*target, [&] {
        if (TControl* first = firstTabStopInside(*target))
            first->widget()->setFocus(Qt::ShortcutFocusReason);
        else if (page && page->pageControl())
            static_cast<TControl*>(page->pageControl())->widget()->setFocus(Qt::ShortcutFocusReason);
    });
    return true;
}

}  // namespace form
