#pragma once

// The table of kinds and settings (Table.h) as the code takes it: the numbers blueprints carry,
// the enumerations, and a row for each setting and each kind. The form compiler validates
// descriptions against it and names the generated fields' classes and headers from it; the
// run-time builder creates controls by the same numbers, and a test holds each run-time kind to
// the settings listed here.

#include "Table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace desc {

enum class KindId : std::uint8_t {
#define DESC_KIND_ID(kind, ...) kind,
    DESC_KINDS(DESC_KIND_ID)
#undef DESC_KIND_ID
};

enum class SettingId : std::uint8_t {
#define DESC_SETTING_ID(id, ...) id,
    DESC_SETTINGS(DESC_SETTING_ID)
#undef DESC_SETTING_ID
};

#define DESC_MEMBER(member) member,
#define DESC_ENUMERATION(name, members) enum class name : std::uint8_t { members(DESC_MEMBER) };
DESC_ENUMERATIONS(DESC_ENUMERATION)
#undef DESC_ENUMERATION
#undef DESC_MEMBER

constexpr bool hasMember(std::int64_t set, FontStyle member)
{
    return (set >> static_cast<int>(member)) & 1;
}

enum class NamedColor : std::uint8_t {
#define DESC_COLOR(name, rgb) name,
    DESC_NAMED_COLORS(DESC_COLOR)
#undef DESC_COLOR
};

// A colour value is 0x00BBGGRR, never negative; a named colour is stored below zero.
constexpr std::int64_t namedColor(NamedColor c)
{
    return -1 - static_cast<std::int64_t>(c);
}
constexpr bool isNamedColor(std::int64_t color)
{
    return color < 0;
}
constexpr NamedColor colorName(std::int64_t color)
{
    return static_cast<NamedColor>(-1 - color);
}
// A fixed named colour as 0xRRGGBB; nothing for the system's colours, which the running
// desktop's palette gives, and for clNone and clDefault.
std::optional<std::uint32_t> fixedColor(NamedColor c);
std::span<const std::string_view> namedColors();

enum class Type {
    Integer,
    Boolean,
    String,
    StringList,
    Color,  // an integer 0x00BBGGRR or one of the named colours
    Enum,    // one identifier of `members`
    Set,     // a set of identifiers of `members`
    Reference,
    Event,
};

// The integers a setting can hold where not every integer makes sense to the window system: X11
// keeps positions and sizes in 16 bits, and Qt clamps a window's size to 32767 without a word.
struct IntegerRange {
    std::int64_t least;
    std::int64_t most;
    std::string_view what;  // as a fault message names the range: "positions the window system takes"
};

// What a setting is where a description leaves it out: a number as a resolved step holds it
// (a colour's value or a named colour, a member's index, a set's bits), or a text. A string
// list's default is its one line, or none when the text is empty.
struct Default {
    constexpr Default(int n)
        : number(n)
    {
    }
    constexpr Default(NamedColor c)
        : number(namedColor(c))
    {
    }
    constexpr Default(const char* t)
        : text(t)
    {
    }
    std::int64_t number = 0;
    std::string_view text;
};

// A setting as one kind takes it: a kind's own row differs from the table's row only where the kind
// gives the setting a default of its own.
struct SettingRow {
    SettingId id;
    std::string_view path;
    Type type;
    std::span<const std::string_view> members = {};
    // For references: the kind the referenced component must have.
    std::string_view referenceKind = {};
    // For integers: the values allowed, where not every integer is.
    const IntegerRange* range = nullptr;
    Default fallback = 0;
};

// How a kind shows: the form; a control that can hold the keyboard focus; a control drawn on
// its parent, which never can (images, bevels, speed buttons); a component with nothing to show
// (timers, menus). A grouping holds other controls and never the focus itself (group boxes,
// pages), but it has its place in its parent's tab order, where its children come.
enum class Look : std::uint8_t { Form, Windowed, Drawn, Hidden, Grouping };

// What a component of a kind may hold as its children.
enum class Holds : std::uint8_t {
    Nothing,
    Controls,   // controls; the window also the components with nothing to show
    Pages,      // tab sheets and nothing else
    MenuItems,  // menu items and nothing else
    StatusPanels,  // a status bar's panels and nothing else
};

// What may hold a component of a kind.
enum class Belongs : std::uint8_t {
    Controls,   // whatever holds controls
    Window,     // the window alone (timers, menus)
    Pages,      // a kind that holds pages
    MenuItems,  // a kind that holds menu items
    StatusPanels,  // a kind that holds status panels
};

// Whether Tab stops at a control of a kind when the description does not say: never, always
// (until its TabStop says otherwise), or while it is checked, whatever TabStop says.
enum class TabStopDefault : std::uint8_t { No, Yes, WhileChecked };

// A size in pixels.
struct Extent {
    int width;
    int height;
};

struct KindRow {
    KindId id;
    std::string_view name;
    std::string_view header;  // include path of the run-time class
    std::span<const SettingRow> settings;
    Look look;
    Holds holds;
    Belongs belongs;
    TabStopDefault tabStop;
    // What a designer gives a control of the kind it places; {0, 0} for the form and for the
    // components with nothing to show.
    Extent defaultSize;
    // The setting a designer writes a new control's name into, a String or a StringList the kind
    // takes; nothing for a kind whose new controls go without.
    std::optional<SettingId> named;

    constexpr bool isForm() const { return look == Look::Form; }
    constexpr bool visual() const { return look != Look::Hidden; }
    constexpr bool windowed() const { return look == Look::Windowed; }
    // Whether the control has a place in its parent's tab order: it can hold the focus, or
    // holds controls that can.
    constexpr bool ordered() const { return look == Look::Windowed || look == Look::Grouping; }
    // The kind's own row for a setting, with the kind's own default and, where the kind means
    // something else by a path than other kinds do, its own number and type; nullptr for a
    // setting the kind does not take.
    const SettingRow* setting(std::string_view path) const;
    const SettingRow* setting(SettingId id) const;
};

// How many controls one window holds at most. Qt paints the controls of one parent by a
// recursion one call deep for each of them, about 290 bytes of stack a call with Debian's Qt 6.4:
// the default 8 MiB main stack overflowed at 29,100 controls. This keeps close to half of the
// stack free for what lies above the paint and for other builds of Qt. Counted over the whole
// window, it holds for each parent's controls and for a path down through containers alike: the
// siblings painted before each container on the way down are the window's controls, each counted
// once. Measured again with nesting, a sibling still takes 288 bytes: 16,384 of one parent took
// 4.72 MB to paint.
inline constexpr std::size_t kMostControls = 16384;

// How deep a window nests its controls at most: the window's own controls lie 1 deep, those of a
// panel on it 2. Each level is one more turn of Qt's painting, showing and destroying for each
// widget the level takes: a panel is one, a group box two (its frame and the area inside it), a
// page control with its page three for two levels (itself, its stack of pages, the page). With
// Debian's Qt 6.4 a level took at most 1,440 bytes to paint (group boxes), 1,120 to show and
// 1,040 to read and build; 32 levels of group boxes with the window's 16,384 controls on the way
// down took 4.77 MB to paint, so that the depth takes 1 % of the stack beside the count. No
// window a person lays out comes near it; the reader's own bound, deeper, is for damaged files.
inline constexpr std::size_t kMostDepth = 32;

// How many pixels a window holds at most: as many as a square of this side. Each side may go to
// 32767, but the picture Qt keeps of a window takes four bytes a pixel: at 32767 by 32767 that is
// 4 GiB, asked for at once when the window is first shown. This is 256 MiB, and larger than any
// screen.
inline constexpr std::int64_t kMostWindowSide = 8192;
inline constexpr std::int64_t kMostWindowPixels = kMostWindowSide * kMostWindowSide;

// Every setting, in SettingId's order, each with the default of its row; a kind may give a
// setting another (KindRow::setting()).
std::span<const SettingRow> settings();
const SettingRow& settingRow(SettingId id);
std::string_view settingPath(SettingId id);
std::string_view settingName(SettingId id);  // the number's name in code
// The first setting of the path in the table; a kind may mean another by it (KindRow::setting()).
std::optional<SettingId> settingId(std::string_view path);

// The kinds a description's components may have, in KindId's order after the form.
std::span<const KindRow> kinds();
const KindRow* findKind(std::string_view name);
// The root of every description is the window, whose kind names the generated class; it takes
// the form's settings.
const KindRow& formKind();
// The table's row for a kind, the form's included.
const KindRow& kindRow(KindId id);
std::string_view kindName(KindId id);
std::optional<KindId> kindId(std::string_view name);

}  // namespace desc
