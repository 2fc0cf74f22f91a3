#pragma once

// A window resolved against the registry of kinds: each component's kind, each setting and each
// value as the run time takes them, with references and handlers as indices. The form compiler
// writes one as static tables of the generated window; resolve() makes the same from a
// description read at run time. The one run-time builder (TForm::build) walks either.

#include "Ast.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

struct KindSpec;

// The registry's kinds by number: the form, then kinds() in its order.
enum class KindId : std::uint8_t {
    TForm,
    TImage,
    TBevel,
    TButton,
    TRadioButton,
    TEdit,
    TPanel,
    TChart,
    TSpeedButton,
    TMemo,
    TTimer,
    TMainMenu,
    TPopupMenu,
};

// Every setting path of the registry by number; a path means the same setting in every kind,
// and its number's name is the path without its dots. One list makes both.
#define DESC_SETTINGS(X) \
    X(Left, "Left") \
    X(Top, "Top") \
    X(Width, "Width") \
    X(Height, "Height") \
    X(Align, "Align") \
    X(Visible, "Visible") \
    X(Enabled, "Enabled") \
    X(Hint, "Hint") \
    X(ShowHint, "ShowHint") \
    X(ParentShowHint, "ParentShowHint") \
    X(TabOrder, "TabOrder") \
    X(TabStop, "TabStop") \
    X(Caption, "Caption") \
    X(OnClick, "OnClick") \
    X(Color, "Color") \
    X(FontCharset, "Font.Charset") \
    X(FontColor, "Font.Color") \
    X(FontHeight, "Font.Height") \
    X(FontName, "Font.Name") \
    X(FontStyle, "Font.Style") \
    X(PixelsPerInch, "PixelsPerInch") \
    X(TextHeight, "TextHeight") \
    X(Menu, "Menu") \
    X(OnActivate, "OnActivate") \
    X(Text, "Text") \
    X(Checked, "Checked") \
    X(Shape, "Shape") \
    X(Style, "Style") \
    X(BevelOuter, "BevelOuter") \
    X(BevelInner, "BevelInner") \
    X(TitleText, "Title.Text") \
    X(BottomWallColor, "BottomWall.Color") \
    X(LeftWallColor, "LeftWall.Color") \
    X(FootFontCharset, "Foot.Font.Charset") \
    X(FootFontColor, "Foot.Font.Color") \
    X(FootFontHeight, "Foot.Font.Height") \
    X(FootFontName, "Foot.Font.Name") \
    X(FootFontStyle, "Foot.Font.Style") \
    X(Lines, "Lines") \
    X(WordWrap, "WordWrap") \
    X(ScrollBars, "ScrollBars") \
    X(Alignment, "Alignment") \
    X(WantReturns, "WantReturns") \
    X(WantTabs, "WantTabs") \
    X(Interval, "Interval") \
    X(OnTimer, "OnTimer")

enum class SettingId : std::uint8_t {
#define DESC_SETTING_ID(id, path) id,
    DESC_SETTINGS(DESC_SETTING_ID)
#undef DESC_SETTING_ID
};

std::string_view settingPath(SettingId id);
std::string_view settingName(SettingId id);  // the number's name in code
std::optional<SettingId> settingId(std::string_view path);
std::string_view kindName(KindId id);
// The registry's entry for a kind: its settings, header and base.
const KindSpec& registryEntry(KindId id);
std::optional<KindId> kindId(std::string_view name);

// Members of the registry's enumerations, in the registry's order: an Enum value is the
// member's index, a Set value has bit (1 << index) for each member.
enum class Align : std::uint8_t { alNone, alBottom };
enum class BevelCut : std::uint8_t { bvNone, bvLowered, bvRaised };
enum class BevelShape : std::uint8_t { bsBox, bsFrame };
enum class BevelStyle : std::uint8_t { bsLowered, bsRaised };
enum class ScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TextAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class FontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

constexpr bool hasMember(std::int64_t set, FontStyle member)
{
    return (set >> static_cast<int>(member)) & 1;
}

// The named colours in namedColours()'s order.
enum class NamedColour : std::uint8_t {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
    clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite, clBtnFace, clBtnShadow, clBtnHighlight,
    clBtnText, clWindow, clWindowText, clGrayText, clHighlight, clHighlightText, clNone, clDefault,
};

// A colour value is 0x00BBGGRR, never negative; a named colour is stored below zero.
constexpr std::int64_t namedColour(NamedColour c)
{
    return -1 - static_cast<std::int64_t>(c);
}
constexpr bool isNamedColour(std::int64_t colour)
{
    return colour < 0;
}
constexpr NamedColour colourName(std::int64_t colour)
{
    return static_cast<NamedColour>(-1 - colour);
}

// One setting with its value in the type the setting takes: integers, booleans, colours,
// enumeration members, sets, references (a component's index) and handlers (an index into the
// window's handlers) as number(); strings as text(); string lists as lines(). Text is UTF-8.
// Which of the three a step holds follows from its setting's type in the registry. A window
// has thousands of steps, in tables the loader relocates, so a step is kept to 16 bytes.
class Step {
public:
    SettingId setting;

    constexpr Step(SettingId s, std::int64_t n)
        : setting(s)
        , m_number(n)
    {
    }
    constexpr Step(SettingId s, std::string_view t)
        : setting(s)
        , m_size(static_cast<std::uint32_t>(t.size()))
        , m_text(t.data())
    {
    }
    constexpr Step(SettingId s, std::span<const std::string_view> l)
        : setting(s)
        , m_size(static_cast<std::uint32_t>(l.size()))
        , m_lines(l.data())
    {
    }

    constexpr std::int64_t number() const { return m_number; }
    constexpr std::string_view text() const { return {m_text, m_size}; }
    constexpr std::span<const std::string_view> lines() const { return {m_lines, m_size}; }

private:
    std::uint32_t m_size = 0;
    union {
        std::int64_t m_number = 0;
        const char* m_text;
        const std::string_view* m_lines;
    };
};

// One component of the window, in creation order.
struct Part {
    KindId kind;
    std::string_view name;
    std::span<const Step> settings;
};

struct Blueprint {
    std::string_view name;  // the window's
    std::span<const Step> settings;  // the window's own
    std::span<const Part> parts;
    // Handlers in the order the description first binds them; an event's value indexes this.
    std::span<const std::string_view> handlers;
};

// A blueprint made at run time, with the storage its views point into.
class Resolved {
public:
    const Blueprint& blueprint() const { return m_blueprint; }

private:
    friend Resolved resolve(Object window);

    std::unique_ptr<const Object> m_window;
    std::vector<std::vector<Step>> m_steps;  // the window's, then each part's
    std::vector<std::vector<std::string_view>> m_lines;
    std::vector<Part> m_parts;
    std::vector<std::string_view> m_handlers;
    Blueprint m_blueprint;
};

// Resolves a merged, validated window. Throws std::logic_error for what validation rejects.
Resolved resolve(Object window);

// Resolves one setting of a component of `kind`; nullopt when the kind has no such setting.
// `indexOf` gives a reference's component or a handler's index; a string list's lines go into
// `lines`, which must outlive the step, as must the setting's own text.
using IndexOf = std::function<std::int64_t(const Value& referenceOrHandler)>;
std::optional<Step> resolveSetting(KindId kind, const Setting& setting, const IndexOf& indexOf,
                                   std::vector<std::string_view>& lines);

}  // namespace desc
