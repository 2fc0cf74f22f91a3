/*
 * Converts the text, line and colour forms of resolved settings to Qt types; text is decoded as
 * UTF-8, and a colour is either an explicit RGB value or a system colour name looked up in the
 * application palette.
 */
#include "Values.h"

#include "description/Colors.h"

#include <QApplication>
#include <QPalette>

namespace values {

namespace {

QString fromUtf8(std::string_view text)
{
    // The size is passed along, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QString toString(const desc::ResolvedSetting& s)
{
    return fromUtf8(s.text());
}

QStringList toStringList(const desc::ResolvedSetting& s)
{
    QStringList out;
    out.reserve(qsizetype(s.lines().size()));
    for (const auto& line : s.lines())
        out << fromUtf8(line);
    return out;
}

QColor toColor(const desc::ResolvedSetting& s)
{
    // rgbOf gives a value only for an explicit colour; any other number names a colour.
    if (const auto rgb = desc::rgbOf(s.number()))
        return QColor::fromRgb(*rgb);
    using enum desc::NamedColor;
    const desc::NamedColor name = desc::colorName(s.number());
    // The palette is read at each call, so the colour is the palette's at that moment; a later
    // palette change does not reach a colour already taken.
    const QPalette palette = QApplication::palette();
    switch (name) {
    case clBtnFace: return palette.color(QPalette::Active, QPalette::Button);
    case clBtnShadow: return palette.color(QPalette::Active, QPalette::Dark);
    case clBtnHighlight: return palette.color(QPalette::Active, QPalette::Light);
    case clBtnText: return palette.color(QPalette::Active, QPalette::ButtonText);
    case clWindow: return palette.color(QPalette::Active, QPalette::Base);
    case clWindowText: return palette.color(QPalette::Active, QPalette::WindowText);
    // Gray text is the only named colour taken from the Disabled group rather than the Active one.
    case clGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    case clHighlight: return palette.color(QPalette::Active, QPalette::Highlight);
    case clHighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
    default:
        // clNone and clDefault: no colour of its own.
        return QColor();
    }
}

}  // namespace values
