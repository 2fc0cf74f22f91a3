#pragma once

#include <QHash>

#include <functional>
#include <vector>

class QKeyEvent;
class TControl;
class TLabel;

namespace form {

// The form-wide keyboard rules: Tab and Shift+Tab visit tab stops, and the arrow keys move
// along the same walk without skipping controls that are not tab stops. The walk is depth
// first: each parent's children by TabOrder, right after the parent. On a page control Ctrl+Tab
// and Ctrl+Shift+Tab switch pages, and Alt with a caption's mnemonic goes to what has it. They
// replace Qt's focus chain, which knows nothing of TabOrder or of tab stops that change at run
// time, and Qt's own keys of buttons, group boxes and tabs.
class TabSequence {
public:
    enum class Direction { Forward, Backward };
    enum class Visit { TabStops, EveryControl };

    // Walks the controls, given with every control's parent before it. TabOrder is a setting,
    // so the walk is known once the window is built; every key press follows it and finds its
    // starting place without a search.
    void sort(const std::vector<TControl*>& controls);
    // The windowed controls in the walk's order, tab stops or not.
    const std::vector<TControl*>& controls() const { return m_controls; }

    // The next control after `from` (before the first, when null) that can take the focus now.
    TControl* neighbour(const TControl* from, Direction direction, Visit visit) const;
    // Tab and Shift+Tab: with no tab stop anywhere else the focus stays where it is. Returns
    // false where it cannot: `from` was turned off or hidden with the focus and no control can
    // take it in its place.
    bool tab(const TControl* from, Direction direction) const;
    // An arrow key pressed in `control`: returns whether the key is used up.
    bool arrowKey(TControl& control, const QKeyEvent& key) const;
    // Ctrl+Tab or Ctrl+Shift+Tab pressed in `control`: the nearest page control round it, or
    // the control itself, shows its next or previous page, round past either end, and the focus
    // goes to that page's first tab stop, or to the page control where it has none. Returns
    // whether the key is used up: false for any other key, or outside every page control.
    bool pageKey(TControl& control, const QKeyEvent& key) const;

    // The key of the mnemonic in a control's caption (a button's, a radio button's, a group
    // box's, a page's), 0 where it has none.
    static int mnemonicOf(const TControl& control);
    // Whether any control of the window has the mnemonic, whether or not it can be reached now.
    bool hasMnemonic(int key) const;
    // Alt with a mnemonic: goes to the first control in the walk that has it and can be reached,
    // and from one that has it to the next, round past the end. A label's mnemonic, where the
    // label is shown and enabled, is its FocusControl's at that control's place. A page is shown first where
    // one must be; a group box or a page passes the focus to its first tab stop. Where a button
    // or a radio button is the only one with the mnemonic it is also pressed. False where
    // nothing that has it can be reached.
    bool mnemonic(int key, const TControl* focused) const;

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
    // The first tab stop that can take the focus now among the windowed controls inside a
    // container; nullptr where there is none.
    TControl* firstTabStopInside(const TControl& container) const;
    // Whether a control could hold the focus once the pages round it were shown.
    static bool reachable(const TControl& control);
    // Shows every page round the control (itself too, where it is one) that is not shown yet,
    // as the person's choice, and runs `then` once they are.
    static void showPagesRound(const TControl& control, const std::function<void()>& then);

    std::vector<TControl*> m_controls;
    std::vector<Run> m_runs;
    QHash<const TControl*, long> m_places;
    // Every control with a place in the walk, containers that never hold the focus too, and for
    // each the part of m_controls inside it, as [first, end).
    std::vector<TControl*> m_walk;
    // The labels, which have no place in the walk but mnemonics for the controls they label.
    std::vector<TLabel*> m_labels;
    QHash<const TControl*, Run> m_inside;
};

}  // namespace form
