/*
 * Converts the description's parsed values to Qt types. Integers, booleans, strings and string
 * lists are read straight from the value's fields. Colours are resolved from a literal BGR
 * integer, a fixed colour name, or a name tied to the application palette. hasMember tests whether
 * a set value lists a given member.
 */
#include "Values.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

namespace values {

int toInt(const desc::Value& v)
{
    return static_cast<int>(v.integer);
}

bool toBool(const desc::Value& v)
{
    return v.boolean;
}

QString toString(const desc::Value& v)
{
    return QString::fromStdString(v.text);
}

QStringList toStringList(const desc::Value& v)
{
    QStringList out;
    for (const auto& item : v.items)
        out << QString::fromStdString(item);
    return out;
}

QColor toColour(const desc::Value& v)
{
    if (v.kind == desc::ValueKind::Integer) {
        // An integer colour holds red in its low byte, then green, then blue, so 0x00FF8040 gives
        // red 0x40, green 0x80 and blue 0xFF.
        const auto bgr = static_cast<std::uint32_t>(v.integer);
        return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
    }
    static const struct {
        const char* name;
        QRgb rgb;
    } fixed[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
        {"clNavy", 0x000080},  {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},   {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
        {"clBlue", 0x0000FF},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
    };
    for (const auto& f : fixed)
        if (v.text == f.name)
            return QColor::fromRgb(f.rgb);
    // System colour names read the current application palette on each call, so they follow
    // palette changes.
    const QPalette palette = QApplication::palette();
    static const struct {
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } system[] = {
        {"clBtnFace", QPalette::Active, QPalette::Button},
        {"clBtnShadow", QPalette::Active, QPalette::Dark},
        {"clBtnHighlight", QPalette::Active, QPalette::Light},
        {"clBtnText", QPalette::Active, QPalette::ButtonText},
        {"clWindow", QPalette::Active, QPalette::Base},
        {"clWindowText", QPalette::Active, QPalette::WindowText},
        {"clGrayText", QPalette::Disabled, QPalette::Text},
        {"clHighlight", QPalette::Active, QPalette::Highlight},
        {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
    };
    // Each system name reads the active group, except clGrayText, which takes the disabled text
    // colour.
    for (const auto& s : system)
        if (v.text == s.name)
            return palette.color(s.group, s.role);
    // clNone and clDefault: no colour of its own.
    return QColor();
}

bool hasMember(const desc::Value& set, std::string_view member)
{
    // Each listed item is compared with the member exactly, case included.
    return std::find(set.items.begin(), set.items.end(), member) != set.items.end();
}

}  // namespace values
