/*
 * Finds a grid-aligned spot for a new control by trying top-left corners in a fixed order and
 * returning the first that lies inside the room and overlaps none of the taken bounds. Corners
 * come from the selection's row and column first, then from a scan of the whole area.
 */
#include "Placement.h"

#include <algorithm>
#include <cmath>

namespace formview {

namespace {

// Strict comparisons, so bounds that only share an edge do not overlap: a at left 0 width 10 and b
// at left 10 gives 10 < 10 false.
bool overlap(const StatedBounds& a, const StatedBounds& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
           && b.top < a.top + a.height;
}

// The first line of the grid at or past `v`, and the one nearest it.
int upTo(int v, int grid)
{
    // For example, v 13 on grid 8 gives 16, and v 16 stays 16.
    return int(std::ceil(v / double(grid))) * grid;
}

int nearest(int v, int grid)
{
    // Halves round away from zero: v 12 on grid 8 gives 1.5, then 2, then 16.
    return int(std::lround(v / double(grid))) * grid;
}

}  // namespace

std::optional<StatedBounds> freePlace(const std::vector<StatedBounds>& taken, desc::Extent room, desc::Extent size,
                                      const std::optional<StatedBounds>& beside, int grid)
{
    const auto at = [&](int left, int top) { return StatedBounds{left, top, size.width, size.height}; };
    const auto fits = [&](const StatedBounds& place) {
        return place.left >= 0 && place.top >= 0 && place.left + place.width <= room.width
               && place.top + place.height <= room.height
               && std::none_of(taken.begin(), taken.end(), [&](const StatedBounds& t) { return overlap(place, t); });
    };
    if (beside) {
        // Clamped at 0 because the selection may reach above or left of the client area.
        const int row = std::max(0, nearest(beside->top, grid));
        const int right = std::max(0, upTo(beside->left + beside->width, grid));
        for (int left = right; left + size.width <= room.width; left += grid)
            if (fits(at(left, row)))
                return at(left, row);
        const int column = std::max(0, nearest(beside->left, grid));
        const int below = std::max(0, upTo(beside->top + beside->height, grid));
        for (int top = below; top + size.height <= room.height; top += grid)
            if (fits(at(column, top)))
                return at(column, top);
    }
    // Every loop steps by `grid`, so it must be positive.
    for (int top = 0; top + size.height <= room.height; top += grid)
        for (int left = 0; left + size.width <= room.width; left += grid)
            if (fits(at(left, top)))
                return at(left, top);
    // Reached when `size` exceeds `room` or every grid spot overlaps a taken control.
    return std::nullopt;
}

}  // namespace formview
