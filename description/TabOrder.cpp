#include "TabOrder.h"

#include <algorithm>

namespace desc {

TabOrder tabOrder(std::span<const TabEntry> controls)
{
    TabOrder s;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].windowed)
            s.order.push_back(i);
    std::stable_sort(s.order.begin(), s.order.end(), [&](std::size_t a, std::size_t b) {
        const bool aHas = controls[a].tabOrder >= 0;
        const bool bHas = controls[b].tabOrder >= 0;
        if (aHas != bHas)
            return aHas;
        return controls[a].tabOrder < controls[b].tabOrder;
    });
    for (std::size_t i : s.order) {
        if (controls[i].tabStop && controls[i].canTakeFocus) {
            s.firstFocus = i;
            break;
        }
    }
    return s;
}

}  // namespace desc
