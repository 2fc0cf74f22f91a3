#pragma once

#include "EditSession.h"

#include "description/Kinds.h"

#include <optional>
#include <vector>

namespace formview {

// Where a control put down from the keyboard goes: the first place on the grid where a control
// of `size` overlaps none of `taken` and lies inside `room`, the parent's client area from its
// top-left corner. Beside `beside` (the selection) first: along its row to its right, then down
// its column below it; without `beside`, or where neither has room, from the parent's top-left
// corner, row by row. Nothing where the parent has no room at all. All in the parent's stated
// coordinates.
std::optional<StatedBounds> freePlace(const std::vector<StatedBounds>& taken, desc::Extent room, desc::Extent size,
                                      const std::optional<StatedBounds>& beside, int grid);

}  // namespace formview
