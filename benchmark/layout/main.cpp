// bench-layout: reads a window's description and its layers with our own Qt-free description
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

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Control {
    layout::Kind kind = layout::Kind::Image;
    const desc::KindSpec* entry = nullptr;  // the registry's entry for the kind
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::string> lines;
    bool checked = false, enabled = true, visible = true;
    int dock = 0;
    bool firstFocus = false;
    std::int64_t tabOrder = -1;
    std::optional<bool> tabStop;  // what the description says, if it says
    std::uint32_t leftWall = 0xFFFF80, bottomWall = 0xFFFFFF;
    layout::Cut outer = layout::Cut::Raised, inner = layout::Cut::None;
    bool raised = false, frame = false;
};

struct Form {
    std::string name, caption, fontName;
    int left = 0, top = 0, width = 0, height = 0;
    int fontPixels = 12;
};

// What the peers build for a kind; nothing for the kinds that are not drawn.
std::optional<layout::Kind> peerKind(desc::KindId kind)
{
    using enum desc::KindId;
    switch (kind) {
    case TRadioButton: return layout::Kind::Radio;
    case TButton: return layout::Kind::Button;
    case TEdit: return layout::Kind::Edit;
    case TMemo: return layout::Kind::Memo;
    case TChart: return layout::Kind::Chart;
    case TPanel: return layout::Kind::Panel;
    case TBevel: return layout::Kind::Bevel;
    case TImage: return layout::Kind::Image;
    case TSpeedButton: return layout::Kind::Speed;
    case TForm:
    case TTimer:
    case TMainMenu:
    case TPopupMenu: break;
    }
    return std::nullopt;
}

layout::Cut cut(const desc::Step& s)
{
    switch (static_cast<desc::BevelCut>(s.number())) {
    case desc::BevelCut::bvLowered: return layout::Cut::Lowered;
    case desc::BevelCut::bvRaised: return layout::Cut::Raised;
    case desc::BevelCut::bvNone: break;
    }
    return layout::Cut::None;
}

bool isTabStop(const Control& c)
{
    switch (c.entry->tabStop) {
    case desc::TabStopDefault::WhileChecked: return c.checked;
    case desc::TabStopDefault::Yes: return c.tabStop.value_or(true);
    case desc::TabStopDefault::No: break;
    }
    return c.tabStop.value_or(false);
}

void warn(const std::string& what)
{
    std::cerr << "bench-layout: warning: " << what << "\n";
}

std::string text(const desc::Step& s)
{
    return std::string(s.text());
}

// The system's colours would need a running application's palette, and our windows do not use
// them on these parts.
void takeColor(const desc::Step& s, const std::string& on, std::uint32_t& out)
{
    if (const auto rgb = desc::rgbOf(s.number()))
        out = *rgb;
    else
        warn("a system colour on " + on);
}

// The place and size that the window and every control take from the same four settings.
bool takeBounds(const desc::Step& s, int& left, int& top, int& width, int& height)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case Left: left = int(s.number()); return true;
    case Top: top = int(s.number()); return true;
    case Width: width = int(s.number()); return true;
    case Height: height = int(s.number()); return true;
    default: return false;
    }
}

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

Control take(const desc::Part& part, layout::Kind kind)
{
    Control c;
    c.kind = kind;
    c.entry = &desc::kindSpec(part.kind);
    c.name = std::string(part.name);
    for (const auto& s : part.settings) {
        if (takeBounds(s, c.left, c.top, c.width, c.height))
            continue;
        using enum desc::SettingId;
        switch (s.setting) {
        case Caption:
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
        default: break;
        }
    }
    if (kind == layout::Kind::Chart && c.lines.empty())
        c.lines = {"TChart"};
    return c;
}

std::vector<Control> controlsOf(const desc::Blueprint& window)
{
    std::vector<Control> out;
    for (const auto& part : window.parts)
        if (const auto kind = peerKind(part.kind))
            out.push_back(take(part, *kind));
    // Docked controls in creation order; the first one lies lowest.
    int dock = 0;
    for (auto& c : out)
        if (c.dock)
            c.dock = ++dock;
    std::vector<desc::TabEntry> entries;
    entries.reserve(out.size());
    for (const auto& c : out)
        entries.push_back({c.entry->windowed(), c.tabOrder, isTabStop(c), c.visible && c.enabled});
    if (const auto first = desc::tabOrder(entries).firstFocus)
        out[*first].firstFocus = true;
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i)
        s += (i ? "\n" : "") + lines[i];
    return s;
}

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

const char* kindName(layout::Kind k)
{
    switch (k) {
    case layout::Kind::Radio: return "Radio";
    case layout::Kind::Button: return "Button";
    case layout::Kind::Edit: return "Edit";
    case layout::Kind::Memo: return "Memo";
    case layout::Kind::Chart: return "Chart";
    case layout::Kind::Panel: return "Panel";
    case layout::Kind::Bevel: return "Bevel";
    case layout::Kind::Image: return "Image";
    case layout::Kind::Speed: return "Speed";
    }
    return "";
}

const char* cutName(layout::Cut c)
{
    switch (c) {
    case layout::Cut::None: return "None";
    case layout::Cut::Lowered: return "Lowered";
    case layout::Cut::Raised: return "Raised";
    }
    return "";
}

std::string table(const Form& form, int widen, const std::vector<Control>& controls, const std::string& from)
{
    std::ostringstream o;
    o << "// Generated by bench-layout from " << from << ".\n#pragma once\n\n#include \"benchmark/layout/Layout.h\"\n\n"
      << "namespace layout {\n\ninline constexpr Form kForm{" << desc::cString(form.name) << ", " << desc::cString(form.caption) << ", "
      << form.left << ", " << form.top << ", " << form.width << ", " << form.height << ", " << desc::cString(form.fontName) << ", "
      << form.fontPixels << ", " << widen << "};\n\ninline constexpr Control kControls[] = {\n";
    char wall[32];
    for (const auto& c : controls) {
        o << "    {Kind::" << kindName(c.kind) << ", " << desc::cString(c.name) << ", " << c.left << ", " << c.top << ", " << c.width
          << ", " << c.height << ", " << desc::cString(joined(c.lines)) << ", " << c.checked << ", " << c.enabled << ", " << c.visible
          << ", " << c.dock << ", " << c.firstFocus << ", ";
        std::snprintf(wall, sizeof wall, "0x%06X, 0x%06X", unsigned(c.leftWall), unsigned(c.bottomWall));
        o << wall << ", Cut::" << cutName(c.outer) << ", Cut::" << cutName(c.inner) << ", " << c.raised << ", " << c.frame
          << "},\n";
    }
    o << "};\n\n}  // namespace layout\n";
    return o.str();
}

struct Ui {
    std::ostringstream o;
    void property(const char* name, const std::string& body, bool dynamic = false)
    {
        o << "   <property name=\"" << name << "\"" << (dynamic ? " stdset=\"0\"" : "") << ">" << body << "</property>\n";
    }
    static std::string str(const std::string& s) { return "<string>" + xml(s) + "</string>"; }
    static std::string boolean(bool b) { return b ? "<bool>true</bool>" : "<bool>false</bool>"; }
    static std::string number(long long n) { return "<number>" + std::to_string(n) + "</number>"; }
    static std::string enumeration(const char* e) { return std::string("<enum>") + e + "</enum>"; }
    static std::string rect(int x, int y, int w, int h)
    {
        return "<rect><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><width>" + std::to_string(w)
            + "</width><height>" + std::to_string(h) + "</height></rect>";
    }
    static std::string rgb(std::uint32_t c)
    {
        return "<color><red>" + std::to_string((c >> 16) & 0xFF) + "</red><green>" + std::to_string((c >> 8) & 0xFF)
            + "</green><blue>" + std::to_string(c & 0xFF) + "</blue></color>";
    }
};

const char* uiClass(layout::Kind k)
{
    switch (k) {
    case layout::Kind::Radio: return "QRadioButton";
    case layout::Kind::Button: return "QPushButton";
    case layout::Kind::Edit: return "QLineEdit";
    case layout::Kind::Memo: return "QPlainTextEdit";
    case layout::Kind::Chart: return "BenchChart";
    case layout::Kind::Panel: return "BenchPanel";
    case layout::Kind::Bevel: return "BenchBevel";
    case layout::Kind::Image: return "BenchImage";
    case layout::Kind::Speed: return "BenchSpeedButton";
    }
    return "";
}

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
    u.property("autoFillBackground", Ui::boolean(true));
    if (widen)
        u.property("benchWidenOnActivate", Ui::number(widen), true);
    for (const auto& c : controls) {
        o << "  <widget class=\"" << uiClass(c.kind) << "\" name=\"" << xml(c.name) << "\">\n";
        u.property("geometry", Ui::rect(c.left, c.top, c.width, c.height));
        const std::string text = joined(c.lines);
        switch (c.kind) {
        case layout::Kind::Radio:
            u.property("text", Ui::str(text));
            u.property("checked", Ui::boolean(c.checked));
            u.property("autoExclusive", Ui::boolean(false));
            u.property("focusPolicy", Ui::enumeration("Qt::ClickFocus"));
            break;
        case layout::Kind::Button:
            u.property("text", Ui::str(text));
            u.property("autoDefault", Ui::boolean(false));
            u.property("focusPolicy", Ui::enumeration("Qt::ClickFocus"));
            break;
        case layout::Kind::Edit:
            u.property("text", Ui::str(text));
            u.property("maxLength", Ui::number(2147483647));
            u.property("focusPolicy", Ui::enumeration("Qt::ClickFocus"));
            break;
        case layout::Kind::Memo:
            u.property("plainText", Ui::str(text.empty() ? text : text + "\n"));
            u.property("tabChangesFocus", Ui::boolean(true));
            u.property("horizontalScrollBarPolicy", Ui::enumeration("Qt::ScrollBarAlwaysOff"));
            u.property("verticalScrollBarPolicy", Ui::enumeration("Qt::ScrollBarAlwaysOff"));
            u.property("focusPolicy", Ui::enumeration("Qt::ClickFocus"));
            break;
        case layout::Kind::Chart: {
            std::string list = "<stringlist>";
            for (const auto& l : c.lines)
                list += "<string>" + xml(l) + "</string>";
            u.property("title", list + "</stringlist>");
            u.property("leftWall", Ui::rgb(c.leftWall));
            u.property("bottomWall", Ui::rgb(c.bottomWall));
            break;
        }
        case layout::Kind::Panel:
            u.property("caption", Ui::str(text));
            u.property("outerCut", Ui::number(int(c.outer)));
            u.property("innerCut", Ui::number(int(c.inner)));
            break;
        case layout::Kind::Bevel:
            u.property("raised", Ui::boolean(c.raised));
            u.property("frame", Ui::boolean(c.frame));
            break;
        case layout::Kind::Speed:
            u.property("caption", Ui::str(text));
            break;
        case layout::Kind::Image:
            break;
        }
        if (!c.enabled)
            u.property("enabled", Ui::boolean(false));
        if (!c.visible)
            u.property("visible", Ui::boolean(false));
        if (c.dock)
            u.property("benchDock", Ui::number(c.dock), true);
        if (c.firstFocus)
            u.property("benchFirstFocus", Ui::boolean(true), true);
        o << "  </widget>\n";
    }
    o << " </widget>\n <customwidgets>\n";
    for (const char* cls : {"BenchChart", "BenchPanel", "BenchBevel", "BenchImage", "BenchSpeedButton"})
        o << "  <customwidget><class>" << cls << "</class><extends>QWidget</extends><header>benchmark/common/Painted.h</header></customwidget>\n";
    o << " </customwidgets>\n <resources/>\n <connections/>\n</ui>\n";
    return o.str();
}

int usage()
{
    std::cerr << "usage: bench-layout [--ui FILE] [--table FILE] [--widen-on-activate WIDTH] WINDOW [LAYER]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string uiPath, tablePath;
    int widen = 0;
    std::vector<std::string> files;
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
    if (files.empty() || (uiPath.empty() && tablePath.empty()))
        return usage();
    try {
        desc::Object merged;
        const auto faults = desc::checkWindow(files, nullptr, merged);
        for (const auto& f : faults)
            std::cerr << f.toString() << "\n";
        if (!faults.empty())
            return 1;
        const desc::Resolved window = desc::resolve(std::move(merged));
        std::string from = files[0];
        for (std::size_t i = 1; i < files.size(); ++i)
            from += ", " + files[i];
        const Form form = formOf(window.blueprint());
        const auto controls = controlsOf(window.blueprint());
        if (!uiPath.empty() && !desc::writeIfChanged(uiPath, ui(form, widen, controls))) {
            std::cerr << uiPath << ": error: cannot write\n";
            return 1;
        }
        if (!tablePath.empty() && !desc::writeIfChanged(tablePath, table(form, widen, controls, from))) {
            std::cerr << tablePath << ": error: cannot write\n";
            return 1;
        }
    } catch (const desc::DescriptionError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
