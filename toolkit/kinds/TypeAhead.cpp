/*
 * Matches typed letters against item texts, keeping the typed text and its time in storage the
 * caller owns through Typed.
 */
#include "TypeAhead.h"

#include <QApplication>

#include <algorithm>

namespace typeahead {

int nextItem(Typed typed, const QString& text, int current, int count, const std::function<QString(int)>& itemText)
{
    const auto now = std::chrono::steady_clock::now();
    // Letters after a gap longer than the platform's keyboard input interval begin a new search.
    const bool fresh = typed.text.isEmpty() || now - typed.at > std::chrono::milliseconds(QApplication::keyboardInputInterval());
    typed.text = fresh ? text : typed.text + text;
    typed.at = now;
    if (typed.text.isEmpty() || count <= 0)
        return -1;
    // For "aaa" every character equals the last, so only "a" is sought, one past the current item,
    // stepping through items starting with a.
    const bool oneLetter = typed.text.count(typed.text.back()) == typed.text.size();
    const QString start = oneLetter ? typed.text.right(1) : typed.text;
    // A longer word starts at the current item so it stays while it still matches; max with 0
    // turns a current of -1 into the first item.
    const int from = fresh || oneLetter ? current + 1 : std::max(current, 0);
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        if (itemText(row).startsWith(start, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

}  // namespace typeahead
