#include "TabOrder.h"

#include <algorithm>

namespace desc {

namespace {

bool hasPlace(const TabEntry& e)
{
    return e.windowed || e.grouping;
}

}  // namespace

TabOrder tabOrder(std::span<const TabEntry> controls)
{
    const std::size_t n = controls.size();
    // Each parent's children, the window's last, in creation order; a parent named out of range
    // or one that is its own leaves the child with the window.
    std::vector<std::vector<std::size_t>> children(n + 1);
    const std::size_t window = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (!hasPlace(controls[i]))
            continue;
        const auto parent = controls[i].parent;
        children[parent && *parent < n && *parent != i ? *parent : window].push_back(i);
    }
    for (auto& list : children)
        std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
            const bool aHas = controls[a].tabOrder >= 0;
            const bool bHas = controls[b].tabOrder >= 0;
            if (aHas != bHas)
                return aHas;
            return controls[a].tabOrder < controls[b].tabOrder;
        });

    TabOrder s;
    s.order.reserve(n);
    // Depth first without recursion, as a window may nest deeply. Each place holds a control and
    // whether everything above it can take the focus; a control is walked once, whatever
    // loops a faulty list of parents makes.
    struct Place {
        std::size_t index;
        bool open;
    };
    std::vector<Place> stack;
    std::vector<bool> walked(n, false);
    const auto push = [&](std::size_t parent, bool open) {
        const auto& list = children[parent];
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            stack.push_back({*it, open});
    };
    push(window, true);
    while (!stack.empty()) {
        const Place p = stack.back();
        stack.pop_back();
        if (walked[p.index])
            continue;
        walked[p.index] = true;
        const TabEntry& e = controls[p.index];
        s.order.push_back(p.index);
        const bool open = p.open && e.canTakeFocus;
        if (!s.firstFocus && open && e.windowed && e.tabStop)
            s.firstFocus = p.index;
        push(p.index, open);
    }
    return s;
}

}  // namespace desc
