#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace desc {

// One control of a window, in creation order, as the tab order sees it.
struct TabEntry {
    bool windowed = true;         // only windowed controls have a place in the order
    std::int64_t tabOrder = -1;   // the description's TabOrder; below zero where it gives none
    bool tabStop = false;         // whether Tab stops at it
    bool canTakeFocus = true;     // shown and enabled
};

struct TabOrder {
    std::vector<std::size_t> order;        // the windowed controls' indices, as Tab visits them
    std::optional<std::size_t> firstFocus;  // what takes the focus when the window first activates
};

// The windowed controls by TabOrder, those without one after the others in creation order. The
// first focus is the first tab stop in that order that can take the focus.
TabOrder tabOrder(std::span<const TabEntry> controls);

}  // namespace desc
