#pragma once

#include "description/Ast.h"

#include <string>
#include <string_view>
#include <vector>

namespace formview {

// The window's object of this name (the window's own name for the window), and its parent: null
// for the window, and for a name the window does not have.
const desc::Component* findObject(const desc::Component& window, std::string_view name,
                               const desc::Component** parent = nullptr);

// What the designer's edits apply to: components of the window, by name, so that the selection
// outlives a window built anew; the window's own name when the window is selected. Each change
// says whether it changed anything.
class Selection {
public:
    enum class Direction { Forward, Backward };

    const std::vector<std::string>& names() const { return m_names; }
    bool empty() const { return m_names.empty(); }

    bool select(std::vector<std::string> names);
    // In or out of the selection, as a click with Shift held.
    bool toggle(const std::string& name);
    // The first selected component's parent instead.
    bool selectParent(const desc::Component* window);
    // The next component after the last selected, or the one before it, in creation order and
    // round, a container's children right after it: timers and menus too, which nothing else
    // reaches.
    bool selectNext(const desc::Component* window, Direction direction);
    // What `window` no longer has drops out.
    bool keepWhatRemains(const desc::Component* window);

private:
    std::vector<std::string> m_names;
};

}  // namespace formview
