#pragma once

// The form-wide rules a storm holds each event to, stated as plainly as a person would state
// them and written apart from the toolkit's own code (its tab sequence, its group of radio
// buttons, its client area), so that a change in that code shows as a difference from these.
// Each is a walk over the window's controls at most, cheap enough after every event of a long
// storm under the sanitizers.

#include "toolkit/kinds/TControl.h"
#include "toolkit/kinds/TRadioButton.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace formrules {

// Whether Tab stops at the control: of the radio buttons only the checked one, of the rest
// those the description (or their kind) makes tab stops.
inline bool isTabStop(const TControl& c)
{
    if (const auto* r = dynamic_cast<const TRadioButton*>(&c))
        return r->isChecked();
    return c.isTabStop();
}

inline bool canTakeFocus(const TControl& c, const QWidget& window)
{
    return c.widget()->isVisibleTo(&window) && c.widget()->isEnabled();
}

// Tab, Shift+Tab and the arrow keys walk the windowed controls in TabOrder, those the
// description gives none after the others, ties in creation order; round past either end.
class TabWalk {
public:
    enum class Visits { TabStops, EveryControl };

    TabWalk(const std::vector<TControl*>& controls, const QWidget& window)
        : m_window(&window)
    {
        for (TControl* c : controls)
            if (c->windowed())
                m_order.push_back(c);
        const auto key = [](const TControl* c) {
            return c->hasTabOrder() ? std::int64_t(c->TabOrder()) : std::numeric_limits<std::int64_t>::max();
        };
        std::stable_sort(m_order.begin(), m_order.end(), [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
        for (std::size_t i = 0; i < m_order.size(); ++i)
            m_place.emplace(m_order[i], i);
    }

    // The control the key takes the focus to from `from`, or from before the first (after the
    // last, going back) where nothing has it: the next one on the way that can take the focus,
    // of the tab stops alone for Tab; `from` itself is the last place tried. Null where none can.
    TControl* next(const TControl* from, bool forward, Visits visits) const
    {
        const std::size_t n = m_order.size();
        if (n == 0)
            return nullptr;
        const auto it = from ? m_place.find(from) : m_place.end();
        // Before the first is one step back from it, after the last one step on.
        std::size_t at = it != m_place.end() ? it->second : (forward ? n - 1 : 0);
        for (std::size_t step = 0; step < n; ++step) {
            at = forward ? (at + 1) % n : (at + n - 1) % n;
            TControl* c = m_order[at];
            if ((visits == Visits::EveryControl || isTabStop(*c)) && canTakeFocus(*c, *m_window))
                return c;
        }
        return nullptr;
    }

private:
    const QWidget* m_window;
    std::vector<TControl*> m_order;
    std::unordered_map<const TControl*, std::size_t> m_place;
};

// The radio buttons of one parent are one group: at most one of them is checked, and once one
// was, one always is.
struct RadioGroup {
    const QWidget* parent = nullptr;
    std::vector<TRadioButton*> buttons;
    const TRadioButton* checked = nullptr;  // as the last event left it
    bool everChecked = false;
};

inline std::vector<RadioGroup> radioGroupsOf(const std::vector<TControl*>& controls)
{
    std::vector<RadioGroup> groups;
    for (TControl* c : controls) {
        auto* r = dynamic_cast<TRadioButton*>(c);
        if (!r)
            continue;
        const QWidget* parent = r->widget()->parentWidget();
        auto g = std::find_if(groups.begin(), groups.end(), [&](const RadioGroup& x) { return x.parent == parent; });
        if (g == groups.end())
            g = groups.insert(groups.end(), RadioGroup{parent, {}, nullptr, false});
        g->buttons.push_back(r);
        if (r->isChecked()) {
            g->checked = r;
            g->everChecked = true;
        }
    }
    return groups;
}

// The client area: the controls need the room out to their farthest right and bottom edges,
// and below that the heights of those docked to the bottom; hidden controls need none. The
// window shows a scroll bar in each direction the room falls short, and a bar takes room from
// the other direction; the client is the larger of that room and the need, and the docked
// controls fill its bottom at its width, the first one lowest, each at its own height.
struct ClientLayout {
    bool horizontalBar = false;
    bool verticalBar = false;
    QSize view;    // the room left beside the bars
    QSize client;  // the scrolled area the controls lie on
};

inline ClientLayout clientLayoutFor(QSize window, QSize need, int bar)
{
    ClientLayout l;
    const bool wide = need.width() > window.width();
    const bool tall = need.height() > window.height();
    if (wide && tall) {
        l.horizontalBar = l.verticalBar = true;
    } else if (wide) {
        // The horizontal bar takes its height from the room below.
        l.horizontalBar = true;
        l.verticalBar = need.height() > window.height() - bar;
    } else if (tall) {
        l.verticalBar = true;
        l.horizontalBar = need.width() > window.width() - bar;
    }
    l.view = QSize(std::max(0, window.width() - (l.verticalBar ? bar : 0)),
                   std::max(0, window.height() - (l.horizontalBar ? bar : 0)));
    l.client = l.view.expandedTo(need);
    return l;
}

}  // namespace formrules
