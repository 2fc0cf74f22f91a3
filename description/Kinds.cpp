#include "Kinds.h"

#include <algorithm>
#include <array>
#include <optional>

namespace desc {

namespace {

#define DESC_MEMBER_NAME(member) #member,
#define DESC_MEMBER_NAMES(name, members) constexpr std::string_view k##name##Members[] = {members(DESC_MEMBER_NAME)};
DESC_ENUMERATIONS(DESC_MEMBER_NAMES)
#undef DESC_MEMBER_NAMES
#undef DESC_MEMBER_NAME
constexpr std::span<const std::string_view> kNoneMembers = {};

constexpr std::string_view kColorNames[] = {
#define DESC_COLOR_NAME(name, rgb) #name,
    DESC_NAMED_COLORS(DESC_COLOR_NAME)
#undef DESC_COLOR_NAME
};
constexpr std::int64_t kColorValues[] = {
#define DESC_COLOR_VALUE(name, rgb) rgb,
    DESC_NAMED_COLORS(DESC_COLOR_VALUE)
#undef DESC_COLOR_VALUE
};

constexpr IntegerRange kPositions{-32768, 32767, "positions the window system takes"};
constexpr IntegerRange kSizes{0, 32767, "sizes the window system takes"};
// A line of text no taller than the largest window, in either sign of the height.
constexpr IntegerRange kFontHeights{-32767, 32767, "font heights a window can show"};
// A menu item's group is a byte, as the menus of the window system keep it.
constexpr IntegerRange kGroupIndexes{0, 255, "group indexes a menu item takes"};
// A count or a step a control keeps, which the reader's 32 bits hold at their top; a value (a
// position, an item's index) takes every integer the reader does.
constexpr IntegerRange kCounts{0, 2147483647, "counts a control holds"};
constexpr const IntegerRange* kRangeGroupIndexes = &kGroupIndexes;
constexpr const IntegerRange* kRangeCounts = &kCounts;
constexpr const IntegerRange* kRangePositions = &kPositions;
constexpr const IntegerRange* kRangeSizes = &kSizes;
constexpr const IntegerRange* kRangeFontHeights = &kFontHeights;
constexpr const IntegerRange* kRangeAll = nullptr;

// A reference's column names a kind, which has no members; most kinds no reference names.
#define DESC_KIND_MEMBERS(kind, ...) \
    [[maybe_unused]] constexpr std::span<const std::string_view> k##kind##Members = {};
DESC_KINDS(DESC_KIND_MEMBERS)
#undef DESC_KIND_MEMBERS

constexpr SettingRow kSettings[] = {
#define DESC_SETTING_SPEC(id, path, type, of, range, fallback) \
    {SettingId::id, path, Type::type, k##of##Members, \
     Type::type == Type::Reference && std::string_view(#of) != "None" ? std::string_view(#of) : std::string_view(), \
     kRange##range, fallback},
    DESC_SETTINGS(DESC_SETTING_SPEC)
#undef DESC_SETTING_SPEC
};

// A setting as a kind's list names it: X(S) takes the row as it is, X(S, default) with the
// kind's own default.
constexpr SettingRow ownDefault(SettingRow s, std::optional<Default> d = std::nullopt)
{
    if (d)
        s.fallback = *d;
    return s;
}

// The tab-stop column is the kind's default of TabStop, so that the two cannot disagree.
template <std::size_t N>
constexpr std::array<SettingRow, N> ofKind(std::array<SettingRow, N> list, TabStopDefault tabStop)
{
    for (auto& s : list)
        if (s.id == SettingId::TabStop)
            s.fallback = Default(tabStop == TabStopDefault::Yes);
    return list;
}

#define DESC_SPEC_OF(id, ...) ownDefault(kSettings[std::size_t(SettingId::id)] __VA_OPT__(, ) __VA_ARGS__),
#define DESC_KIND_SETTINGS(kind, folder, settings, look, holds, belongs, tabStop, ...) \
    constexpr auto k##kind##Settings = \
        ofKind(std::to_array<SettingRow>({settings(DESC_SPEC_OF) kSettings[0]}), TabStopDefault::tabStop);
DESC_KINDS(DESC_KIND_SETTINGS)
#undef DESC_KIND_SETTINGS
#undef DESC_SPEC_OF

// The named column: a setting's number, or None.
#define DESC_NAMED(id, ...) [[maybe_unused]] constexpr std::optional<SettingId> kNamed##id = SettingId::id;
DESC_SETTINGS(DESC_NAMED)
#undef DESC_NAMED
constexpr std::optional<SettingId> kNamedNone = std::nullopt;

// Each list above ends with one entry too many, so that a kind with no settings still makes an
// array; the spans leave it out.
constexpr KindRow kKinds[] = {
#define DESC_KIND_SPEC(kind, folder, settings, look, holds, belongs, tabStop, width, height, named) \
    {KindId::kind, #kind, "toolkit/" #folder "/" #kind ".h", \
     std::span<const SettingRow>(k##kind##Settings.data(), k##kind##Settings.size() - 1), Look::look, \
     Holds::holds, Belongs::belongs, TabStopDefault::tabStop, Extent{width, height}, kNamed##named},
    DESC_KINDS(DESC_KIND_SPEC)
#undef DESC_KIND_SPEC
};

// Each setting's number is its place in the table, and each kind's; a kind lists a setting once.
constexpr bool numbersArePlaces()
{
    for (std::size_t i = 0; i < std::size(kSettings); ++i)
        if (std::size_t(kSettings[i].id) != i)
            return false;
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (std::size_t(kKinds[i].id) != i)
            return false;
    return true;
}
static_assert(numbersArePlaces());
static_assert(kKinds[0].look == Look::Form);

// Validation and resolution find a kind's setting by its path: a kind takes one of each.
constexpr bool eachPathOnce()
{
    for (const auto& kind : kKinds)
        for (std::size_t i = 0; i < kind.settings.size(); ++i)
            for (std::size_t j = i + 1; j < kind.settings.size(); ++j)
                if (kind.settings[i].path == kind.settings[j].path)
                    return false;
    return true;
}
static_assert(eachPathOnce());

constexpr bool hasBounds(const KindRow& kind)
{
    for (const auto& s : kind.settings)
        if (s.id == SettingId::Width)
            return true;
    return false;
}

// A designer places controls at their default size, which validation must take; the others have
// none: the form, the components with nothing to show, and what its parent gives its bounds.
constexpr bool sizesFitTheLook()
{
    for (const auto& kind : kKinds) {
        const bool placed = kind.visual() && !kind.isForm() && hasBounds(kind);
        const bool sized = kind.defaultSize.width > 0 && kind.defaultSize.height > 0;
        const bool none = kind.defaultSize.width == 0 && kind.defaultSize.height == 0;
        if (placed ? !sized : !none)
            return false;
    }
    return true;
}
static_assert(sizesFitTheLook());

// A new control's name goes into a text the kind takes, and only one it places, or a menu's
// item or a status bar's panel, which a designer adds too.
constexpr bool namesGoIntoTexts()
{
    for (const auto& kind : kKinds) {
        if (!kind.named)
            continue;
        const SettingRow* row = nullptr;
        for (const auto& s : kind.settings)
            if (s.id == *kind.named)
                row = &s;
        if (!row || (row->type != Type::String && row->type != Type::StringList) || kind.isForm()
            || !(kind.visual() || kind.belongs == Belongs::MenuItems || kind.belongs == Belongs::StatusPanels))
            return false;
    }
    return true;
}
static_assert(namesGoIntoTexts());

}  // namespace

const SettingRow* KindRow::setting(std::string_view path) const
{
    for (const auto& s : settings)
        if (s.path == path)
            return &s;
    return nullptr;
}

const SettingRow* KindRow::setting(SettingId id) const
{
    for (const auto& s : settings)
        if (s.id == id)
            return &s;
    return nullptr;
}

std::span<const SettingRow> settings()
{
    return kSettings;
}

const SettingRow& settingRow(SettingId id)
{
    return kSettings[std::size_t(id)];
}

std::string_view settingPath(SettingId id)
{
    return settingRow(id).path;
}

std::string_view settingName(SettingId id)
{
    static constexpr std::string_view names[] = {
#define DESC_SETTING_NAME(id, ...) #id,
        DESC_SETTINGS(DESC_SETTING_NAME)
#undef DESC_SETTING_NAME
    };
    return names[std::size_t(id)];
}

std::optional<SettingId> settingId(std::string_view path)
{
    const auto it = std::find_if(std::begin(kSettings), std::end(kSettings), [&](const SettingRow& s) { return s.path == path; });
    if (it == std::end(kSettings))
        return std::nullopt;
    return it->id;
}

std::span<const KindRow> kinds()
{
    return std::span<const KindRow>(kKinds).subspan(1);
}

const KindRow* findKind(std::string_view name)
{
    for (const auto& kind : kinds())
        if (kind.name == name)
            return &kind;
    return nullptr;
}

const KindRow& formKind()
{
    return kKinds[0];
}

const KindRow& kindRow(KindId id)
{
    return kKinds[std::size_t(id)];
}

std::string_view kindName(KindId id)
{
    return kindRow(id).name;
}

std::optional<KindId> kindId(std::string_view name)
{
    for (const auto& kind : kKinds)
        if (kind.name == name)
            return kind.id;
    return std::nullopt;
}

std::span<const std::string_view> namedColors()
{
    return kColorNames;
}

std::optional<std::uint32_t> fixedColor(NamedColor c)
{
    const std::int64_t rgb = kColorValues[std::size_t(c)];
    if (rgb < 0)
        return std::nullopt;
    return std::uint32_t(rgb);
}

}  // namespace desc
