#pragma once

// The one registry of control kinds. The form compiler validates descriptions against it and
// names the generated fields' classes and headers from it; the run-time builder creates controls
// by the same names, and a test holds each run-time kind to the settings listed here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace desc {

enum class Type {
    Integer,
    Boolean,
    String,
    StringList,
    Colour,  // an integer 0x00BBGGRR or one of the named colours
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

struct PropertySpec {
    std::string_view path;
    Type type;
    std::span<const std::string_view> members = {};
    // For references: the kind the referenced component must have.
    std::string_view referenceKind = {};
    // For integers: the values allowed, where not every integer is.
    const IntegerRange* range = nullptr;
};

// How many controls one window holds at most. Qt paints the controls of one parent by a
// recursion one call deep for each of them, about 290 bytes of stack a call with Debian's Qt 6.4:
// the default 8 MiB main stack overflowed at 29,100 controls. This keeps close to half of the
// stack free for what lies above the paint and for other builds of Qt.
inline constexpr std::size_t kMostControls = 16384;

// How many pixels a window holds at most: as many as a square of this side. Each side may go to
// 32767, but the picture Qt keeps of a window takes four bytes a pixel: at 32767 by 32767 that is
// 4 GiB, asked for at once when the window is first shown. This is 256 MiB, and larger than any
// screen.
inline constexpr std::int64_t kMostWindowSide = 8192;
inline constexpr std::int64_t kMostWindowPixels = kMostWindowSide * kMostWindowSide;

// Whether Tab stops at a control of a kind when the description does not say: never, always
// (until its TabStop says otherwise), or while it is checked, whatever TabStop says.
enum class TabStopDefault : std::uint8_t { No, Yes, WhileChecked };

struct KindSpec {
    std::string_view name;
    std::string_view header;  // include path of the run-time class, relative to the toolkit's root
    std::span<const std::span<const PropertySpec>> propertyGroups;
    bool isForm = false;
    bool visual = true;
    // A windowed control can hold the keyboard focus and has a place in the tab order; the
    // others are drawn on the form (or, not visual, are not drawn at all).
    bool windowed = true;
    TabStopDefault tabStop = TabStopDefault::No;

    const PropertySpec* property(std::string_view path) const;
};

std::span<const KindSpec> kinds();
const KindSpec* findKind(std::string_view name);
// The root of every description is the window, whose kind names the generated class; it takes
// the form's settings.
const KindSpec& formKind();

std::span<const std::string_view> namedColours();

}  // namespace desc
