#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace desc {

// One control of a window, in creation order, as the tab order sees it.
struct TabEntry {
    bool windowed = true;         // windowed controls hold the focus, and have a place in the order
    std::int64_t tabOrder = -1;   // the description's TabOrder; below zero where it gives none
    bool tabStop = false;         // whether Tab stops at it
    bool canTakeFocus = true;     // shown and enabled; for a page, the page shown and enabled
    // The entry this one is inside; none for the window's own. Children come right after their
    // parent in the walk, so a container's state holds for everything inside it.
    std::optional<std::size_t> parent = std::nullopt;
    // Holds controls and never the focus itself (a group box, a page): a place in the order all
    // the same, for the controls inside.
    bool grouping = false;
};

struct TabOrder {
    // The indices of the controls with a place in the order, as Tab visits them: depth first,
    // each parent's children by TabOrder right after the parent. Containers that never hold the
    // focus have their place too, for what walks inside them.
    std::vector<std::size_t> order;
    std::optional<std::size_t> firstFocus;  // what takes the focus when the window first activates
};

// One parent's children by TabOrder, those without one after the others in creation order; the
// children of a control with no place in the order have none either. The first focus is the
// first windowed tab stop in the walk that can take the focus, inside containers that can.
TabOrder tabOrder(std::span<const TabEntry> controls);

}  // namespace desc
