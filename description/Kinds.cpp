#include "Kinds.h"

#include "Blueprint.h"

#include <algorithm>
#include <array>

namespace desc {

namespace {

using P = PropertySpec;
using Group = std::span<const PropertySpec>;

constexpr std::string_view kColours[] = {
    "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray", "clSilver", "clRed",
    "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite", "clBtnFace", "clBtnShadow", "clBtnHighlight",
    "clBtnText", "clWindow", "clWindowText", "clGrayText", "clHighlight", "clHighlightText", "clNone", "clDefault",
};
constexpr std::string_view kCharsets[] = {
    "ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET", "SHIFTJIS_CHARSET", "HANGEUL_CHARSET",
    "GB2312_CHARSET", "CHINESEBIG5_CHARSET", "OEM_CHARSET",
};
constexpr std::string_view kFontStyles[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr std::string_view kAligns[] = {"alNone", "alBottom"};
constexpr std::string_view kBevelCuts[] = {"bvNone", "bvLowered", "bvRaised"};
constexpr std::string_view kBevelShapes[] = {"bsBox", "bsFrame"};
constexpr std::string_view kBevelStyles[] = {"bsLowered", "bsRaised"};
constexpr std::string_view kScrollBars[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
constexpr std::string_view kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};

constexpr IntegerRange kPositions{-32768, 32767, "positions the window system takes"};
constexpr IntegerRange kSizes{0, 32767, "sizes the window system takes"};
// A line of text no taller than the largest window, in either sign of the height.
constexpr IntegerRange kFontHeights{-32767, 32767, "font heights a window can show"};

constexpr P kBounds[] = {
    {"Left", Type::Integer, {}, {}, &kPositions},
    {"Top", Type::Integer, {}, {}, &kPositions},
    {"Width", Type::Integer, {}, {}, &kSizes},
    {"Height", Type::Integer, {}, {}, &kSizes},
};
constexpr P kControl[] = {
    {"Align", Type::Enum, kAligns},
    {"Visible", Type::Boolean},
    {"Enabled", Type::Boolean},
    {"Hint", Type::String},
    {"ShowHint", Type::Boolean},
    {"ParentShowHint", Type::Boolean},
};
constexpr P kTabStop[] = {
    {"TabOrder", Type::Integer},
    {"TabStop", Type::Boolean},
};
constexpr P kCaption[] = {{"Caption", Type::String}};
constexpr P kClick[] = {{"OnClick", Type::Event}};

constexpr P kForm[] = {
    {"Left", Type::Integer, {}, {}, &kPositions},
    {"Top", Type::Integer, {}, {}, &kPositions},
    {"Width", Type::Integer, {}, {}, &kSizes},
    {"Height", Type::Integer, {}, {}, &kSizes},
    {"Caption", Type::String},
    {"Color", Type::Colour},
    {"Font.Charset", Type::Enum, kCharsets},
    {"Font.Color", Type::Colour},
    {"Font.Height", Type::Integer, {}, {}, &kFontHeights},
    {"Font.Name", Type::String},
    {"Font.Style", Type::Set, kFontStyles},
    {"PixelsPerInch", Type::Integer},
    {"TextHeight", Type::Integer},
    {"Menu", Type::Reference, {}, "TMainMenu"},
    {"OnActivate", Type::Event},
};
constexpr P kEdit[] = {{"Text", Type::String}};
constexpr P kRadio[] = {{"Checked", Type::Boolean}};
constexpr P kBevel[] = {
    {"Shape", Type::Enum, kBevelShapes},
    {"Style", Type::Enum, kBevelStyles},
};
constexpr P kPanel[] = {
    {"BevelOuter", Type::Enum, kBevelCuts},
    {"BevelInner", Type::Enum, kBevelCuts},
};
constexpr P kChart[] = {
    {"Title.Text", Type::StringList},
    {"BottomWall.Color", Type::Colour},
    {"LeftWall.Color", Type::Colour},
    {"Foot.Font.Charset", Type::Enum, kCharsets},
    {"Foot.Font.Color", Type::Colour},
    {"Foot.Font.Height", Type::Integer, {}, {}, &kFontHeights},
    {"Foot.Font.Name", Type::String},
    {"Foot.Font.Style", Type::Set, kFontStyles},
};
constexpr P kMemo[] = {
    {"Lines", Type::StringList},
    {"WordWrap", Type::Boolean},
    {"ScrollBars", Type::Enum, kScrollBars},
    {"Alignment", Type::Enum, kAlignments},
    {"WantReturns", Type::Boolean},
    {"WantTabs", Type::Boolean},
};
constexpr P kTimer[] = {
    {"Enabled", Type::Boolean},
    {"Interval", Type::Integer},
    {"OnTimer", Type::Event},
};

constexpr Group kFormGroups[] = {kForm};
constexpr Group kImageGroups[] = {kBounds, kControl};
constexpr Group kBevelGroups[] = {kBounds, kControl, kBevel};
constexpr Group kButtonGroups[] = {kBounds, kControl, kTabStop, kCaption, kClick};
constexpr Group kRadioGroups[] = {kBounds, kControl, kTabStop, kCaption, kClick, kRadio};
constexpr Group kEditGroups[] = {kBounds, kControl, kTabStop, kEdit};
constexpr Group kPanelGroups[] = {kBounds, kControl, kTabStop, kCaption, kPanel};
constexpr Group kChartGroups[] = {kBounds, kControl, kTabStop, kChart};
constexpr Group kSpeedGroups[] = {kBounds, kControl, kCaption, kClick};
constexpr Group kMemoGroups[] = {kBounds, kControl, kTabStop, kMemo};
constexpr Group kTimerGroups[] = {kTimer};
constexpr Group kNoGroups[] = {Group{}};

constexpr KindSpec kForms[] = {
    {"TForm", "toolkit/form/TForm.h", kFormGroups, true, true},
};

constexpr KindSpec kKinds[] = {
    {"TImage", "toolkit/kinds/TImage.h", kImageGroups, false, true, false},
    {"TBevel", "toolkit/kinds/TBevel.h", kBevelGroups, false, true, false},
    {"TButton", "toolkit/kinds/TButton.h", kButtonGroups, false, true, true, TabStopDefault::Yes},
    {"TRadioButton", "toolkit/kinds/TRadioButton.h", kRadioGroups, false, true, true, TabStopDefault::WhileChecked},
    {"TEdit", "toolkit/kinds/TEdit.h", kEditGroups, false, true, true, TabStopDefault::Yes},
    {"TPanel", "toolkit/kinds/TPanel.h", kPanelGroups},
    {"TChart", "toolkit/kinds/TChart.h", kChartGroups},
    {"TSpeedButton", "toolkit/kinds/TSpeedButton.h", kSpeedGroups, false, true, false},
    {"TMemo", "toolkit/kinds/TMemo.h", kMemoGroups, false, true, true, TabStopDefault::Yes},
    {"TTimer", "toolkit/kinds/TTimer.h", kTimerGroups, false, false, false},
    {"TMainMenu", "toolkit/kinds/TMainMenu.h", kNoGroups, false, false, false},
    {"TPopupMenu", "toolkit/kinds/TPopupMenu.h", kNoGroups, false, false, false},
};

}  // namespace

const PropertySpec* KindSpec::property(std::string_view path) const
{
    for (const auto& group : propertyGroups)
        for (const auto& p : group)
            if (p.path == path)
                return &p;
    return nullptr;
}

std::span<const KindSpec> kinds()
{
    return kKinds;
}

const KindSpec* findKind(std::string_view name)
{
    const auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindSpec& k) { return k.name == name; });
    return it == std::end(kKinds) ? nullptr : &*it;
}

const KindSpec& formKind()
{
    return kForms[0];
}

std::span<const std::string_view> namedColours()
{
    return kColours;
}

}  // namespace desc

// The numbers of kinds and members that blueprints carry are positions in the lists above; the
// generated code names them, so a list reordered without its enumeration must not build.
namespace desc {
namespace {

#define DESC_CHECK_KIND(id) static_assert(kKinds[std::size_t(KindId::id) - 1].name == #id);
DESC_CHECK_KIND(TImage)
DESC_CHECK_KIND(TBevel)
DESC_CHECK_KIND(TButton)
DESC_CHECK_KIND(TRadioButton)
DESC_CHECK_KIND(TEdit)
DESC_CHECK_KIND(TPanel)
DESC_CHECK_KIND(TChart)
DESC_CHECK_KIND(TSpeedButton)
DESC_CHECK_KIND(TMemo)
DESC_CHECK_KIND(TTimer)
DESC_CHECK_KIND(TMainMenu)
DESC_CHECK_KIND(TPopupMenu)
#undef DESC_CHECK_KIND
static_assert(std::size(kKinds) == std::size_t(KindId::TPopupMenu));

#define DESC_CHECK_MEMBER(list, type, member) static_assert(list[std::size_t(type::member)] == #member);
DESC_CHECK_MEMBER(kAligns, Align, alNone)
DESC_CHECK_MEMBER(kAligns, Align, alBottom)
DESC_CHECK_MEMBER(kBevelCuts, BevelCut, bvNone)
DESC_CHECK_MEMBER(kBevelCuts, BevelCut, bvLowered)
DESC_CHECK_MEMBER(kBevelCuts, BevelCut, bvRaised)
DESC_CHECK_MEMBER(kBevelShapes, BevelShape, bsBox)
DESC_CHECK_MEMBER(kBevelShapes, BevelShape, bsFrame)
DESC_CHECK_MEMBER(kBevelStyles, BevelStyle, bsLowered)
DESC_CHECK_MEMBER(kBevelStyles, BevelStyle, bsRaised)
DESC_CHECK_MEMBER(kScrollBars, ScrollStyle, ssNone)
DESC_CHECK_MEMBER(kScrollBars, ScrollStyle, ssHorizontal)
DESC_CHECK_MEMBER(kScrollBars, ScrollStyle, ssVertical)
DESC_CHECK_MEMBER(kScrollBars, ScrollStyle, ssBoth)
DESC_CHECK_MEMBER(kAlignments, TextAlignment, taLeftJustify)
DESC_CHECK_MEMBER(kAlignments, TextAlignment, taRightJustify)
DESC_CHECK_MEMBER(kAlignments, TextAlignment, taCenter)
DESC_CHECK_MEMBER(kFontStyles, FontStyle, fsBold)
DESC_CHECK_MEMBER(kFontStyles, FontStyle, fsItalic)
DESC_CHECK_MEMBER(kFontStyles, FontStyle, fsUnderline)
DESC_CHECK_MEMBER(kFontStyles, FontStyle, fsStrikeOut)
DESC_CHECK_MEMBER(kColours, NamedColour, clBlack)
DESC_CHECK_MEMBER(kColours, NamedColour, clWhite)
DESC_CHECK_MEMBER(kColours, NamedColour, clBtnFace)
DESC_CHECK_MEMBER(kColours, NamedColour, clWindowText)
DESC_CHECK_MEMBER(kColours, NamedColour, clHighlightText)
DESC_CHECK_MEMBER(kColours, NamedColour, clDefault)
#undef DESC_CHECK_MEMBER
static_assert(std::size(kColours) == std::size_t(NamedColour::clDefault) + 1);

}  // namespace
}  // namespace desc
