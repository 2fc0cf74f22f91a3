#pragma once

#include "description/Blueprint.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

class TControl;

namespace form {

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

// A window's load-time scaling as a whole: the font its description states and what its lengths
// were laid out for, brought to the display in two steps. The font first, before any control is
// made, so that each is made with it; then the controls' bounds, once they all have theirs.
class WindowScaling {
public:
    // Takes the window's font settings, PixelsPerInch and TextHeight; false for any other.
    bool apply(const desc::ResolvedSetting& step);

    // Step one: the font's height from the stated dots per inch to the display's.
    void scaleFontToDisplay();
    // What step one does to a font's height, which the controls' own fonts take too, so that
    // a heading keeps its size beside the window's text; nothing before step one.
    const Scaling& fontToDisplay() const { return m_fontToDisplay; }
    // The font as stated, at its height now, and its colour (invalid where none is stated).
    QFont font() const;
    QColor fontColor() const { return m_fontColor; }

    // Step two: each control's bounds from the stated text height to the one `windowFont` has
    // on the display, then the height of each control whose height follows the font, for the
    // text height of the font it shows (its own, or a container's).
    void scaleControls(const std::vector<TControl*>& controls, const QFont& windowFont);

    int PixelsPerInch() const { return m_pixelsPerInch; }
    // The stated text height until step two, the display's after it.
    int TextHeight() const { return m_textHeight; }
    int FontHeight() const { return m_fontHeight; }

private:
    QString m_fontName;
    int m_fontHeight = -12;
    QFont::Style m_fontStyle = QFont::StyleNormal;
    bool m_fontBold = false;
    bool m_fontUnderline = false;
    bool m_fontStrikeOut = false;
    QColor m_fontColor;
    int m_pixelsPerInch = 96;
    int m_textHeight = 12;
    Scaling m_fontToDisplay{0, 0};
};

}  // namespace form
