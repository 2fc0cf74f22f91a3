/*
 * Scales a window's stated lengths to the display at load time. Scaling multiplies a length by its
 * to/from ratio and rounds the result. WindowScaling first collects the font, dots-per-inch and
 * text-height settings through apply. scaleFontToDisplay then rescales the font height by the
 * screen's dots per inch, and scaleControls rescales each control's bounds by the measured over
 * the stated text height. Each step stores the display's value afterwards, so repeating it scales
 * nothing further.
 */
#include "Scaling.h"

#include "toolkit/kinds/TControl.h"
#include "toolkit/kinds/Values.h"
#include "toolkit/platform/Fonts.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace form {

int Scaling::operator()(int length) const
{
    // From 96 to 120, a length of 10 gives 12.5, which rounds away from zero to 13. The clamp
    // comes before rounding, so the int conversion cannot overflow.
    const double exact = double(length) * m_to / m_from;
    return int(std::lround(std::clamp(exact, -32768.0, 32767.0)));
}

QRect Scaling::operator()(const QRect& r) const
{
    const int left = (*this)(r.left());
    const int top = (*this)(r.top());
    // Right and bottom are exclusive edges. At 96 to 120, left 10 and width 10 give left 13 and
    // right 25, a width of 12; a neighbour starting at 20 starts at 25 too.
    const int right = (*this)(r.left() + r.width());
    const int bottom = (*this)(r.top() + r.height());
    return QRect(left, top, right - left, bottom - top);
}

void Scaling::place(TControl& control, const QRect& stated, int textHeight) const
{
    // An unchanged ratio keeps the stated rectangle exactly.
    const QRect r = changesAnything() ? (*this)(stated) : stated;
    control.setBounds(r);
    // The top-left and width are kept; only the height changes, where the control's kind asks
    // another for this text height.
    if (const int h = control.heightForTextHeight(textHeight); h != r.height())
        control.setBounds(QRect(r.topLeft(), QSize(r.width(), h)));
}

bool WindowScaling::apply(const desc::ResolvedSetting& s)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case FontCharset: /* Qt picks faces by script; the substitutes cover Japanese. */ break;
    case FontColor: m_fontColor = values::toColor(s); break;
    case FontHeight: m_fontHeight = values::toInt(s); break;
    case FontName: m_fontName = values::toString(s); break;
    case FontStyle:
        m_fontStyle = desc::hasMember(s.number(), desc::FontStyle::fsItalic) ? QFont::StyleItalic : QFont::StyleNormal;
        m_fontBold = desc::hasMember(s.number(), desc::FontStyle::fsBold);
        m_fontUnderline = desc::hasMember(s.number(), desc::FontStyle::fsUnderline);
        m_fontStrikeOut = desc::hasMember(s.number(), desc::FontStyle::fsStrikeOut);
        break;
    case PixelsPerInch: m_pixelsPerInch = values::toInt(s); break;
    case TextHeight: m_textHeight = values::toInt(s); break;
    // Settings that are not the window's scaling or font return false, and the caller tries them
    // elsewhere.
    default: return false;
    }
    return true;
}

void WindowScaling::scaleFontToDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the stated value stands, so the ratio changes nothing.
    const int ppi = screen ? int(std::lround(screen->logicalDotsPerInch())) : m_pixelsPerInch;
    m_fontToDisplay = Scaling(m_pixelsPerInch, ppi);
    // The height keeps its sign: -12 at 96 to 144 dots per inch becomes -18.
    m_fontHeight = m_fontToDisplay(m_fontHeight);
    m_pixelsPerInch = ppi;
}

QFont WindowScaling::font() const
{
    QFont f = fonts::fromHeight(m_fontName, m_fontHeight);
    f.setStyle(m_fontStyle);
    f.setBold(m_fontBold);
    f.setUnderline(m_fontUnderline);
    f.setStrikeOut(m_fontStrikeOut);
    return f;
}

void WindowScaling::scaleControls(const std::vector<TControl*>& controls, const QFont& windowFont)
{
    const int measured = fonts::textHeight(windowFont);
    // A stated 12 with a measured 15 scales every bound by 15/12. A stated height of 0 or less
    // scales nothing.
    const Scaling toFont(m_textHeight, measured);
    // A page's bounds are its page control's, which is scaled itself.
    for (TControl* c : controls) {
        if (!c->hasBounds())
            continue;
        // Measured again only where the font is not the window's, as few controls have one.
        const QFont font = c->Font();
        toFont.place(*c, c->bounds(), font == windowFont ? measured : fonts::textHeight(font));
    }
    // The measured height is stored after the loop, so a second call with the same font scales
    // nothing.
    m_textHeight = measured;
}

}  // namespace form
