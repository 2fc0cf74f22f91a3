#pragma once

#include <QRect>

class TControl;

// Load-time scaling: a description is laid out for the text height and the dots per inch it
// states, and a display whose fonts come out otherwise gets every length in that proportion.
class Scaling {
public:
    // From lengths laid out at `from` to the same at `to`; a `from` of 0 or less scales nothing.
    Scaling(int from, int to)
        : m_from(from > 0 ? from : 1)
        , m_to(from > 0 ? to : 1)
    {
    }

    bool changesAnything() const { return m_from != m_to; }
    // From lengths at `to` back to `from`; one that scales nothing stays so.
    Scaling inverse() const { return Scaling(m_to, m_from); }

    // Rounded to the nearest pixel. A description may state a text height far below its font's,
    // and the factor would then carry a control's edges past any coordinate a description may
    // state: they stop at the window system's 16-bit range, where no sum over the window's
    // controls (the heights of those docked to the bottom) can overflow.
    int operator()(int length) const;
    // Each edge scaled, so that controls that meet still meet.
    QRect operator()(const QRect& bounds) const;
    // Puts `control`, stated at `stated`, where load-time scaling puts it on a display whose
    // text is `textHeight` high: its edges scaled, then the height its kind takes for that text.
    void place(TControl& control, const QRect& stated, int textHeight) const;

private:
    int m_from;
    int m_to;
};
