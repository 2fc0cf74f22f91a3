// bench_layout: reads a window's description and its layers with our own Qt-free description
// library, and writes the same window for the benchmark's two peers: a Qt Designer .ui file for
// the runtime loader, and a table of plain data for the plain-Qt program. Both get the controls
// in creation order with their stored geometry, texts and states; neither gets anything the
// toolkit adds at run time except what a plain program would have to do by hand too (docking,
// the first focus, the one activation handler), which travels as marks the peers act on.

#include "benchmark/layout/Layout.h"

#include "description/Blueprint.h"
#include "description/CString.h"
#include "description/Colors.h"
#include "description/Error.h"
#include "description/Files.h"
#include "description/Kinds.h"
#include "description/TabOrder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Control {
    desc::KindId kind{};
    const desc::KindRow* entry = nullptr;  // the table's row for the kind
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::string> lines;
    bool checked = false, enabled = true, visible = true;
    int dock = 0;
    bool firstFocus = false;
    std::int64_t tabOrder = -1;
    std::optional<bool> tabStop;  // what the description says, if it says
    // These wall colours hold unless a LeftWallColor or BottomWallColor setting gives an RGB
    // value; a system colour leaves them as they are.
    std::uint32_t leftWall = 0xFFFF80, bottomWall = 0xFFFFFF;
    // The bevel stays Raised outside and None inside until BevelOuter or BevelInner says
    // otherwise.
    layout::Cut outer = layout::Cut::Raised, inner = layout::Cut::None;
    bool raised = false, frame = false;
    // Only a group box ever becomes a parent here; -1 means the control sits directly on the
    // window.
    int parent = -1;  // in the list of controls the peers make
    std::vector<std::string> items;
    // `take` replaces these starting values with the kind's own defaults wherever the kind takes
    // the setting.
    int itemIndex = -1, columns = 1;
    // These widths run in step with `items`, one entry per panel, in creation order.
    std::vector<int> widths;  // a status bar's panels'
    // These act as fallbacks only; `take` seeds each from the kind's default when the kind has the
    // setting.
    int min = 0, max = 100, position = 0, smallChange = 1, largeChange = 1, pageSize = 0;
    bool vertical = false, listStyle = false, isDefault = false, isCancel = false;
    std::string password, buddy, picture;
    // Zero means the font is left alone: `uiWidget` writes a font property only when this is
    // nonzero or `bold` is set.
    int fontPixels = 0;
    bool bold = false;
};

struct Form {
    std::string name, caption, fontName;
    int left = 0, top = 0, width = 0, height = 0;
    // This is used when the window gives no negative FontHeight; 12 pixels are written as 9
    // points.
    int fontPixels = 12;
};

// Any number other than lowered or raised, including an unknown one, maps to None.
layout::Cut cut(const desc::ResolvedSetting& s)
{
    switch (static_cast<desc::BevelCut>(s.number())) {
    case desc::BevelCut::bvLowered: return layout::Cut::Lowered;
    case desc::BevelCut::bvRaised: return layout::Cut::Raised;
    case desc::BevelCut::bvNone: break;
    }
    return layout::Cut::None;
}

// For a WhileChecked kind, an explicit TabStop setting is ignored: an unchecked control is never a
// stop. For Yes and No, an explicit setting wins, and the kind's default applies only when the
// description is silent.
bool isTabStop(const Control& c)
{
    switch (c.entry->tabStop) {
    case desc::TabStopDefault::WhileChecked: return c.checked;
    case desc::TabStopDefault::Yes: return c.tabStop.value_or(true);
    case desc::TabStopDefault::No: break;
    }
    return c.tabStop.value_or(false);
}

// A window the peers cannot show as it is.
struct Unmeasured : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void warn(const std::string& what)
{
    std::cerr << "bench_layout: warning: " << what << "\n";
}

std::string text(const desc::ResolvedSetting& s)
{
    return std::string(s.text());
}

// The system's colours would need a running application's palette, and our windows do not use
// them on these parts.
void takeColor(const desc::ResolvedSetting& s, const std::string& on, std::uint32_t& out)
{
    // `rgbOf` yields nothing for a system colour, so `out` keeps its previous value and only a
    // warning is printed.
    if (const auto rgb = desc::rgbOf(s.number()))
        out = *rgb;
    else
        warn("a system colour on " + on);
}

// The place and size that the window and every control take from the same four settings.
bool takeBounds(const desc::ResolvedSetting& s, int& left, int& top, int& width, int& height)
{
    using enum desc::SettingId;
    // Returns true so callers skip their own switch; every other setting returns false and is left
    // to them.
    switch (s.setting) {
    case Left: left = int(s.number()); return true;
    case Top: top = int(s.number()); return true;
    case Width: width = int(s.number()); return true;
    case Height: height = int(s.number()); return true;
    default: return false;
    }
}

// Reads the settings in order, so a repeated setting keeps its last value.
Form formOf(const desc::Blueprint& window)
{
    Form form;
    form.name = std::string(window.name);
    for (const auto& s : window.settings) {
        if (takeBounds(s, form.left, form.top, form.width, form.height))
            continue;
        using enum desc::SettingId;
        switch (s.setting) {
        case Caption: form.caption = text(s); break;
        case FontName: form.fontName = text(s); break;
        // A negative height is a pixel size, so -16 gives 16 pixels. A non-negative one leaves
        // `fontPixels` at its value and only warns.
        case FontHeight:
            if (s.number() < 0)
                form.fontPixels = int(-s.number());
            else
                warn("a cell height for the window's font is taken as its pixel size");
            break;
        default: break;
        }
    }
    return form;
}

// The settings a control's text comes from, whichever its kind takes.
bool isText(desc::SettingId setting)
{
    using enum desc::SettingId;
    return setting == Caption || setting == Text || setting == Lines || setting == TitleText;
}

// The kind's own default of a number it takes, or `otherwise` where it takes no such setting.
int kindDefault(const Control& c, desc::SettingId setting, int otherwise)
{
    // The kind's row tells whether it takes the setting; only then is the resolved default asked
    // for, so kinds without it get `otherwise`.
    return c.entry->setting(setting) ? int(desc::resolvedDefault(c.kind, setting).number()) : otherwise;
}

// A picture's file as the peers' resources hold it: by its name, at the root.
std::string resourceOf(const std::string& file)
{
    // With no '/', `find_last_of` returns npos and npos + 1 wraps to 0, keeping the whole name.
    // For example, "img/logo.bmp" gives ":/logo.bmp" and "logo.bmp" gives ":/logo.bmp".
    return ":/" + file.substr(file.find_last_of('/') + 1);
}

// Seeds the kind's defaults first and then overrides them from the part's own settings, so
// anything the description leaves out keeps the kind's default.
Control take(const desc::ResolvedComponent& part, const std::vector<std::string>& names)
{
    Control c;
    c.kind = part.kind;
    c.entry = &desc::kindRow(part.kind);
    c.name = std::string(part.name);
    {
        using enum desc::SettingId;
        c.itemIndex = kindDefault(c, ItemIndex, -1);
        c.columns = kindDefault(c, Columns, 1);
        c.min = kindDefault(c, Min, 0);
        c.max = kindDefault(c, Max, 100);
        c.position = kindDefault(c, Position, 0);
        // A kind without SmallChange but with LineSize takes that default instead, which matches
        // the later case that stores both settings in the same field.
        c.smallChange = kindDefault(c, SmallChange, kindDefault(c, LineSize, 1));
        c.largeChange = kindDefault(c, LargeChange, 1);
        c.pageSize = kindDefault(c, PageSize, 0);
        // Only bottom alignment docks. The 1 is just a flag here, renumbered by `controlsOf` after
        // all controls are read.
        if (c.entry->setting(Align))
            c.dock = static_cast<desc::Align>(kindDefault(c, Align, 0)) == desc::Align::alBottom ? 1 : 0;
    }
    for (const auto& s : part.settings) {
        if (takeBounds(s, c.left, c.top, c.width, c.height))
            continue;
        using enum desc::SettingId;
        // When two settings fill the same field, the one read last wins.
        switch (s.setting) {
        case Caption:
        // Caption and Text give a single line; Lines and TitleText below give all of theirs.
        case Text: c.lines = {text(s)}; break;
        case Lines:
        case TitleText: c.lines.assign(s.lines().begin(), s.lines().end()); break;
        case Checked: c.checked = s.number() != 0; break;
        case Enabled: c.enabled = s.number() != 0; break;
        case Visible: c.visible = s.number() != 0; break;
        case Align: c.dock = static_cast<desc::Align>(s.number()) == desc::Align::alBottom ? 1 : 0; break;
        case TabOrder: c.tabOrder = s.number(); break;
        case TabStop: c.tabStop = s.number() != 0; break;
        case LeftWallColor: takeColor(s, c.name, c.leftWall); break;
        case BottomWallColor: takeColor(s, c.name, c.bottomWall); break;
        case BevelOuter: c.outer = cut(s); break;
        case BevelInner: c.inner = cut(s); break;
        case Style: c.raised = static_cast<desc::BevelStyle>(s.number()) == desc::BevelStyle::bsRaised; break;
        case Shape: c.frame = static_cast<desc::BevelShape>(s.number()) == desc::BevelShape::bsFrame; break;
        case Items: c.items.assign(s.lines().begin(), s.lines().end()); break;
        case ItemIndex: c.itemIndex = int(s.number()); break;
        case Columns: c.columns = int(s.number()); break;
        case Min: c.min = int(s.number()); break;
        case Max: c.max = int(s.number()); break;
        case Position: c.position = int(s.number()); break;
        case SmallChange:
        case LineSize: c.smallChange = int(s.number()); break;
        case LargeChange: c.largeChange = int(s.number()); break;
        case PageSize: c.pageSize = int(s.number()); break;
        // Scroll bars, track bars and progress bars each have their own orientation setting, and
        // all three land in `vertical`.
        case Kind: c.vertical = static_cast<desc::ScrollBarKind>(s.number()) == desc::ScrollBarKind::sbVertical; break;
        case Orientation:
            c.vertical = static_cast<desc::TrackBarOrientation>(s.number()) == desc::TrackBarOrientation::trVertical;
            break;
        case ProgressBarOrientation:
            c.vertical = static_cast<desc::ProgressBarOrientation>(s.number()) == desc::ProgressBarOrientation::pbVertical;
            break;
        case ComboBoxStyle:
            c.listStyle = static_cast<desc::ComboBoxStyle>(s.number()) == desc::ComboBoxStyle::csDropDownList;
            break;
        case Default: c.isDefault = s.number() != 0; break;
        case Cancel: c.isCancel = s.number() != 0; break;
        case PasswordChar: c.password = text(s); break;
        // The number is a position in the window's full component list, not in the output list;
        // `at` throws std::out_of_range for a position outside it.
        case FocusControl: c.buddy = names.at(std::size_t(s.number())); break;
        case Picture: c.picture = resourceOf(text(s)); break;
        case FontHeight:
            if (s.number() < 0)
                c.fontPixels = int(-s.number());
            else
                warn("a cell height for " + c.name + "'s font is taken as its pixel size");
            break;
        // FontStyle is a bit set; only the bold bit is read, and other styles are dropped.
        case FontStyle: c.bold = (s.number() & (1 << int(desc::FontStyle::fsBold))) != 0; break;
        default: break;
        }
    }
    // A control the description gives no text shows its kind's default, where that is a text.
    if (c.lines.empty())
        for (const auto& setting : c.entry->settings)
            if (isText(setting.id) && !setting.fallback.text.empty())
                c.lines = {std::string(setting.fallback.text)};
    return c;
}

// Walks the components in creation order. A part's parent must already have been seen so that
// `placeOf` holds its place.
std::vector<Control> controlsOf(const desc::Blueprint& window)
{
    // Names come from every component, widget or not, so FocusControl positions index them
    // directly.
    std::vector<std::string> names;
    for (const auto& part : window.components)
        names.emplace_back(part.name);
    std::vector<Control> out;
    // Where each component went in `out`: -1 for those the peers make no widget of.
    std::vector<int> placeOf(window.components.size(), -1);
    for (std::size_t i = 0; i < window.components.size(); ++i) {
        const auto& part = window.components[i];
        const bool own = part.parent == desc::ResolvedComponent::kWindowParent;
        // When the parent component got no widget, this stays -1, and the checks below then treat
        // the part as unplaceable.
        const int parent = own ? -1 : placeOf[std::size_t(part.parent)];
        const desc::KindId parentKind = own ? desc::KindId::TForm : window.components[std::size_t(part.parent)].kind;
        // A status bar's panels are its peer's to draw: their texts and widths go to the bar.
        if (part.kind == layout::Kind::StatusPanel && parentKind == layout::Kind::StatusBar && parent >= 0) {
            Control& bar = out[std::size_t(parent)];
            std::string panelText;
            // A panel without its own width takes the panel kind's default.
            int width = int(desc::resolvedDefault(part.kind, desc::SettingId::StatusPanelWidth).number());
            for (const auto& s : part.settings) {
                if (s.setting == desc::SettingId::Text)
                    panelText = text(s);
                else if (s.setting == desc::SettingId::StatusPanelWidth)
                    width = int(s.number());
            }
            bar.items.push_back(panelText);
            bar.widths.push_back(width);
            continue;
        }
        // A part becomes a widget only when its kind has a peer and it sits on the window or
        // inside a group box that itself became a widget.
        if (layout::peer(part.kind).name && (own || (parent >= 0 && parentKind == layout::Kind::GroupBox))) {
            placeOf[i] = int(out.size());
            out.push_back(take(part, names));
            out.back().parent = parent;
            // Controls inside a group box never dock, even when their alignment is bottom.
            if (!own)
                out.back().dock = 0;
            continue;
        }
        // Non-visual parts on the window are skipped silently. A visual part with no peer, or any
        // part nested where it cannot go, stops the whole run.
        if (desc::kindRow(part.kind).visual() || !own)
            throw Unmeasured("the peers have no widget for the " + std::string(desc::kindName(part.kind)) + " '"
                             + std::string(part.name) + "'" + (own ? "" : " inside another part"));
    }
    // Docked controls in creation order; the first one lies lowest.
    int dock = 0;
    // For example, three docked controls become 1, 2 and 3 in creation order.
    for (auto& c : out)
        if (c.dock)
            c.dock = ++dock;
    // The first focus among the window's own controls, as the window's tab order gives it.
    std::vector<desc::TabEntry> entries;
    std::vector<std::size_t> entryOf;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i].parent < 0) {
            const auto& c = out[i];
            // Each entry carries whether the kind is windowed, its tab order (-1 when unset),
            // whether it is a tab stop, and whether it is both visible and enabled.
            entries.push_back({c.entry->windowed(), c.tabOrder, isTabStop(c), c.visible && c.enabled});
            entryOf.push_back(i);
        }
    // When the tab order finds no focusable control, no control is marked.
    if (const auto first = desc::tabOrder(entries).firstFocus)
        out[entryOf[*first]].firstFocus = true;
    return out;
}

// Lines are joined with '\n' and no trailing newline; an empty list gives "".
std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i)
        s += (i ? "\n" : "") + lines[i];
    return s;
}

// Replaces the four characters that would break a .ui element or attribute; every other character
// passes through as it is.
std::string xml(const std::string& s)
{
    std::string out;
    for (char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// The last panel's width is always written as -1. For example, {80, 120, 50} gives "80,120,-1",
// and an empty list gives "".
std::string widthsOf(const std::vector<int>& widths)
{
    // Appended rather than added up: GCC 12 at -O3 warns falsely on a literal plus a string.
    std::string s;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i)
            s += ',';
        s += std::to_string(i + 1 == widths.size() ? -1 : widths[i]);
    }
    return s;
}

// The strings a control's row points into, kept while the row is used.
struct Strings {
    std::string text, items, widths;
    explicit Strings(const Control& c)
        : text(joined(c.lines))
        , items(joined(c.items))
        , widths(widthsOf(c.widths))
    {
    }
};

// The control as the peers' rows take it; its strings are the control's and `s`.
layout::Control shown(const Control& c, const Strings& s)
{
    return {c.kind, c.name.c_str(), c.left, c.top, c.width, c.height, s.text.c_str(), c.checked, c.enabled,
            c.visible, c.dock, c.firstFocus, c.leftWall, c.bottomWall, c.outer, c.inner, c.raised, c.frame,
            c.parent, s.items.c_str(), c.itemIndex, c.columns, s.widths.c_str(), c.min, c.max, c.position,
            c.smallChange, c.largeChange, c.pageSize, c.vertical, c.listStyle, c.isDefault, c.isCancel,
            c.password.c_str(), c.buddy.c_str(), c.picture.c_str(), c.fontPixels, c.bold};
}

// The names match the enumerators' spelling, because `table` writes them after "Cut::".
const char* cutName(layout::Cut c)
{
    switch (c) {
    case layout::Cut::None: return "None";
    case layout::Cut::Lowered: return "Lowered";
    case layout::Cut::Raised: return "Raised";
    }
    return "";
}

// Writes the header in the same field order as `shown`. Booleans stream as 0 or 1, and `widen`
// goes last in kForm.
std::string table(const Form& form, int widen, const std::vector<Control>& controls, const std::string& from)
{
    std::ostringstream o;
    o << "// Generated by bench_layout from " << from << ".\n#pragma once\n\n#include \"benchmark/layout/Layout.h\"\n\n"
      << "namespace layout {\n\ninline constexpr Form kForm{" << desc::cString(form.name) << ", " << desc::cString(form.caption) << ", "
      << form.left << ", " << form.top << ", " << form.width << ", " << form.height << ", " << desc::cString(form.fontName) << ", "
      << form.fontPixels << ", " << widen << "};\n\ninline constexpr Control kControls[] = {\n";
    // Two values of at most ten characters each, plus the separator and terminator, fit well
    // within 32.
    char wall[32];
    for (const auto& c : controls) {
        o << "    {Kind::" << layout::peer(c.kind).name << ", " << desc::cString(c.name) << ", " << c.left << ", " << c.top << ", " << c.width
          << ", " << c.height << ", " << desc::cString(joined(c.lines)) << ", " << c.checked << ", " << c.enabled << ", " << c.visible
          << ", " << c.dock << ", " << c.firstFocus << ", ";
        std::snprintf(wall, sizeof wall, "0x%06X, 0x%06X", unsigned(c.leftWall), unsigned(c.bottomWall));
        // Only `items` and `widths` are read from this; the text is joined directly above.
        const Strings strings(c);
        o << wall << ", Cut::" << cutName(c.outer) << ", Cut::" << cutName(c.inner) << ", " << c.raised << ", " << c.frame
          << ", " << c.parent << ", " << desc::cString(strings.items) << ", " << c.itemIndex << ", " << c.columns << ", "
          << desc::cString(strings.widths) << ", " << c.min << ", " << c.max << ", " << c.position << ", " << c.smallChange << ", "
          << c.largeChange << ", " << c.pageSize << ", " << c.vertical << ", " << c.listStyle << ", " << c.isDefault << ", "
          << c.isCancel << ", " << desc::cString(c.password) << ", " << desc::cString(c.buddy) << ", " << desc::cString(c.picture)
          << ", " << c.fontPixels << ", " << c.bold << "},\n";
    }
    o << "};\n\n}  // namespace layout\n";
    return o.str();
}

// A .ui file's text, a widget's properties as the peer's row gives them.
class Ui final : public layout::UiProperties {
public:
    std::ostringstream o;

    // `stdset="0"` marks a property the widget class does not declare, which is how the bench
    // marks are carried.
    void property(const char* name, const std::string& body, bool dynamic = false)
    {
        o << "   <property name=\"" << name << "\"" << (dynamic ? " stdset=\"0\"" : "") << ">" << body << "</property>\n";
    }
    void text(const char* name, const std::string& value) override { property(name, str(value)); }
    void boolean(const char* name, bool value) override { property(name, value ? "<bool>true</bool>" : "<bool>false</bool>"); }
    void number(const char* name, long long value) override { property(name, "<number>" + std::to_string(value) + "</number>"); }
    void enumeration(const char* name, const char* value) override { property(name, std::string("<enum>") + value + "</enum>"); }
    // The value is read as 0xRRGGBB; for example, 0x102030 gives red 16, green 32 and blue 48.
    void color(const char* name, std::uint32_t c) override
    {
        property(name, "<color><red>" + std::to_string((c >> 16) & 0xFF) + "</red><green>" + std::to_string((c >> 8) & 0xFF)
                           + "</green><blue>" + std::to_string(c & 0xFF) + "</blue></color>");
    }
    void lines(const char* name, std::span<const std::string> lines) override
    {
        std::string list = "<stringlist>";
        for (const auto& l : lines)
            list += "<string>" + xml(l) + "</string>";
        property(name, list + "</stringlist>");
    }

    void cstring(const char* name, const std::string& value) override { property(name, "<cstring>" + xml(value) + "</cstring>"); }
    void pixmap(const char* name, const std::string& path) override { property(name, "<pixmap>" + xml(path) + "</pixmap>"); }
    // Marks go out as dynamic properties so the peer can find them by name rather than through a
    // declared property.
    void mark(const char* name, long long value) override { property(name, "<number>" + std::to_string(value) + "</number>", true); }
    // Writes one item per line of the joined text; an empty string writes none.
    void items(const std::string& joinedItems) override
    {
        for (const auto& item : split(joinedItems))
            o << "   <item>\n    <property name=\"text\">" << str(item) << "</property>\n   </item>\n";
    }
    // Items fill the grid column by column. For example, 5 items in 2 columns give 3 rows, with
    // item 3 at row 0, column 1. A `checked` of -1 checks none, and a column count below 1 is
    // treated as 1.
    void radios(const std::string& joinedItems, int checked, int columns) override
    {
        const auto all = split(joinedItems);
        if (all.empty())
            return;
        columns = std::max(columns, 1);
        const int rows = int((all.size() + std::size_t(columns) - 1) / std::size_t(columns));
        o << "   <layout class=\"QGridLayout\">\n";
        for (int i = 0; i < int(all.size()); ++i) {
            o << "    <item row=\"" << i % rows << "\" column=\"" << i / rows << "\">\n     <widget class=\"QRadioButton\">\n";
            property("text", str(all[std::size_t(i)]));
            property("checked", i == checked ? "<bool>true</bool>" : "<bool>false</bool>");
            o << "     </widget>\n    </item>\n";
        }
        o << "   </layout>\n";
    }

    // An empty string gives no parts, while "a\n" gives "a" and "".
    static std::vector<std::string> split(const std::string& s)
    {
        std::vector<std::string> out;
        if (s.empty())
            return out;
        std::size_t from = 0;
        for (std::size_t at; (at = s.find('\n', from)) != std::string::npos; from = at + 1)
            out.push_back(s.substr(from, at - from));
        out.push_back(s.substr(from));
        return out;
    }
    static std::string str(const std::string& s) { return "<string>" + xml(s) + "</string>"; }
    static std::string rect(int x, int y, int w, int h)
    {
        return "<rect><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><width>" + std::to_string(w)
            + "</width><height>" + std::to_string(h) + "</height></rect>";
    }
};

// A control and, inside it, the controls it holds.
void uiWidget(Ui& u, const std::vector<Control>& controls, std::size_t at)
{
    const Control& c = controls[at];
    auto& o = u.o;
    const layout::Peer& peer = layout::peer(c.kind);
    o << "  <widget class=\"" << peer.uiClass << "\" name=\"" << xml(c.name) << "\">\n";
    u.property("geometry", Ui::rect(c.left, c.top, c.width, c.height));
    // Pixels are rounded to the nearest point; for example, 13 pixels give (936 + 48) / 96 = 10
    // points.
    if (c.fontPixels || c.bold) {
        std::string font = "<font>";
        // At the 96 dpi the benchmark runs at, as the window's.
        if (c.fontPixels)
            font += "<pointsize>" + std::to_string((c.fontPixels * 72 + 48) / 96) + "</pointsize>";
        if (c.bold)
            font += "<bold>true</bold>";
        u.property("font", font + "</font>");
    }
    const Strings strings(c);
    // The peer writes the properties particular to its kind through `u`, given both the flattened
    // row and the raw lines.
    peer.ui(u, shown(c, strings), c.lines);
    // Enabled and visible are written only when false, since true is the widget's own default.
    if (!c.enabled)
        u.boolean("enabled", false);
    if (!c.visible)
        u.boolean("visible", false);
    // Docking and first focus go as dynamic marks the peer program acts on itself.
    if (c.dock)
        u.property("benchDock", "<number>" + std::to_string(c.dock) + "</number>", true);
    if (c.firstFocus)
        u.property("benchFirstFocus", "<bool>true</bool>", true);
    for (std::size_t i = at + 1; i < controls.size(); ++i)
        if (controls[i].parent == int(at))
            uiWidget(u, controls, i);
    o << "  </widget>\n";
}

// Writes the window as a QWidget, then each control that sits directly on it; nested controls come
// through `uiWidget`'s recursion.
std::string ui(const Form& form, int widen, const std::vector<Control>& controls)
{
    Ui u;
    auto& o = u.o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>" << xml(form.name) << "</class>\n"
      << " <widget class=\"QWidget\" name=\"" << xml(form.name) << "\">\n";
    u.property("geometry", Ui::rect(form.left, form.top, form.width, form.height));
    u.property("windowTitle", Ui::str(form.caption));
    // Designer keeps points; at the 96 dpi the benchmark runs at, 9 points are 12 pixels.
    const int points = (form.fontPixels * 72 + 48) / 96;
    u.property("font", "<font><family>" + xml(form.fontName) + "</family><pointsize>" + std::to_string(points)
                           + "</pointsize><stylestrategy>PreferMatch</stylestrategy></font>");
    u.boolean("autoFillBackground", true);
    // The activation width is written only when nonzero.
    if (widen)
        u.property("benchWidenOnActivate", "<number>" + std::to_string(widen) + "</number>", true);
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].parent < 0)
            uiWidget(u, controls, i);
    o << " </widget>\n <customwidgets>\n";
    // Every peer row of the painted kind is declared as a custom widget, whether or not this
    // window uses it.
    for (const auto& peer : layout::kPeerRows)
        if (peer.widget == layout::Widget::Painted)
            o << "  <customwidget><class>" << peer.uiClass
              << "</class><extends>QWidget</extends><header>benchmark/common/Painted.h</header></customwidget>\n";
    o << " </customwidgets>\n <resources/>\n <connections/>\n</ui>\n";
    return o.str();
}

int usage()
{
    // The exit code 2 separates bad usage from the failures that return 1.
    std::cerr << "usage: bench_layout [--ui FILE] [--table FILE] [--widen-on-activate WIDTH] WINDOW [LAYER]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string uiPath, tablePath;
    int widen = 0;
    std::vector<std::string> files;
    // An option missing its value falls through to the '-' check and ends in usage; anything not
    // starting with '-' is a description file.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ui" && i + 1 < argc)
            uiPath = argv[++i];
        else if (arg == "--table" && i + 1 < argc)
            tablePath = argv[++i];
        else if (arg == "--widen-on-activate" && i + 1 < argc)
            widen = std::stoi(argv[++i]);
        else if (!arg.empty() && arg[0] == '-')
            return usage();
        else
            files.push_back(arg);
    }
    // At least one description file and at least one output are required.
    if (files.empty() || (uiPath.empty() && tablePath.empty()))
        return usage();
    try {
        desc::Component merged;
        // The files are merged into `merged`, the first being the window and the rest its layers.
        // All faults are printed before giving up.
        const auto faults = desc::checkWindow(files, nullptr, merged);
        for (const auto& f : faults)
            std::cerr << f.toString() << "\n";
        if (!faults.empty())
            return 1;
        const desc::Resolved window = desc::resolve(std::move(merged));
        // `from` only names the sources in the header's first comment line.
        std::string from = files[0];
        for (std::size_t i = 1; i < files.size(); ++i)
            from += ", " + files[i];
        const Form form = formOf(window.blueprint());
        const auto controls = controlsOf(window.blueprint());
        // A non-empty result from `writeIfChanged` counts as failure. The .ui file is written
        // first, so a failure there leaves the table unwritten.
        if (!uiPath.empty() && !desc::writeIfChanged(uiPath, ui(form, widen, controls)).empty()) {
            std::cerr << uiPath << ": error: cannot write\n";
            return 1;
        }
        if (!tablePath.empty() && !desc::writeIfChanged(tablePath, table(form, widen, controls, from)).empty()) {
            std::cerr << tablePath << ": error: cannot write\n";
            return 1;
        }
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const Unmeasured& e) {
        std::cerr << "bench_layout: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
