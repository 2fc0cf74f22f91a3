#pragma once

#include <QHash>

#include <vector>

class QKeyEvent;
class TControl;

namespace form {

// The form-wide keyboard rules: Tab and Shift+Tab visit tab stops in TabOrder, and the arrow keys
// move along the same order without skipping controls that are not tab stops. They replace
// Qt's focus chain, which knows nothing of TabOrder or of tab stops that change at run time.
class TabSequence {
public:
    enum class Direction { Forward, Backward };
    enum class Visit { TabStops, EveryControl };

    // The windowed controls sorted by TabOrder, those the description gives none after the
    // others in creation order. TabOrder is a setting, so the order is known once the window is
    // built; every key press walks it and finds its starting place without a search.
    void sort(const std::vector<TControl*>& controls);
    const std::vector<TControl*>& controls() const { return m_controls; }

    // The next control after `from` (before the first, when null) that can take the focus now.
    TControl* neighbour(const TControl* from, Direction direction, Visit visit) const;
    // Tab and Shift+Tab: with no tab stop anywhere else the focus stays where it is. Returns
    // false where it cannot: `from` was turned off or hidden with the focus and no control can
    // take it in its place.
    bool tab(const TControl* from, Direction direction) const;
    // An arrow key pressed in `control`: returns whether the key is used up.
    bool arrowKey(TControl& control, const QKeyEvent& key) const;

private:
    // Where the run of consecutive controls of one tab group holding each place begins, and
    // where it ends (one past); a control of no group is a run of its own.
    struct Run {
        long first;
        long end;
    };

    // A control's place in m_controls, or -1 for one the sequence does not hold: a key press
    // starts from there, and touches nothing as large as the window.
    long placeOf(const TControl* control) const { return m_places.value(control, -1); }

    std::vector<TControl*> m_controls;
    std::vector<Run> m_runs;
    QHash<const TControl*, long> m_places;
};

}  // namespace form
