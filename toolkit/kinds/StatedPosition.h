#pragma once

#include <QSignalBlocker>

#include <optional>

namespace bars {

// A bar's range and position as its description states them, in any order. Each is taken
// without a word to those watching the value, as it is no change of anyone's, and the stated
// position is taken again within each range that follows it.
class StatedPosition {
public:
    template <class Bar, class Change>
    bool take(Bar& bar, Change change)
    {
        const QSignalBlocker quiet(&bar);
        change();
        if (m_position)
            bar.setPosition(*m_position);
        return true;
    }
    void state(int position) { m_position = position; }

private:
    std::optional<int> m_position;
};

}  // namespace bars
