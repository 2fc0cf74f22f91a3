// bench-layout: reads a window's description and its layers with our own Qt-free description
// library, and writes the same window for the benchmark's two peers: a Qt Designer .ui file for
// the runtime loader, and a table of plain data for the plain-Qt program. Both get the controls
// in creation order with their stored geometry, texts and states; neither gets anything the
// toolkit adds at run time except what a plain program would have to do by hand too (docking,
// the first focus, the one activation handler), which travels as marks the peers act on.

#include "benchmark/layout/Layout.h"

#include "description/Error.h"
#include "description/Files.h"
#include "description/Reader.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Control {
    layout::Kind kind;
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::string> lines;
    bool checked = false, enabled = true, visible = true;
    int dock = 0;
    bool firstFocus = false;
    int tabOrder = -1;
    int tabStop = -1;  // -1: the kind's own default
    std::uint32_t leftWall = 0xFFFF80, bottomWall = 0xFFFFFF;
    layout::Cut outer = layout::Cut::Raised, inner = layout::Cut::None;
    bool raised = false, frame = false;
};

struct Form {
    std::string name, caption, fontName;
    int left = 0, top = 0, width = 0, height = 0;
    int fontPixels = 12;
};

// Colours as 0xRRGGBB. Only what a description can spell without the palette; the system
// colours would need a running application and our windows do not use them on these parts.
bool colour(const desc::Value& v, std::uint32_t& out)
{
    if (v.kind == desc::ValueKind::Integer) {
        const auto bgr = static_cast<std::uint32_t>(v.integer);
        out = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
        return true;
    }
    static const std::map<std::string, std::uint32_t> fixed = {
        {"clBlack", 0x000000}, {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
        {"clNavy", 0x000080}, {"clPurple", 0x800080}, {"clTeal", 0x008080}, {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000}, {"clLime", 0x00FF00}, {"clYellow", 0xFFFF00},
        {"clBlue", 0x0000FF}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
    };
    const auto it = fixed.find(v.text);
    if (it == fixed.end())
        return false;
    out = it->second;
    return true;
}

layout::Cut cut(const desc::Value& v)
{
    if (v.text == "bvLowered")
        return layout::Cut::Lowered;
    if (v.text == "bvRaised")
        return layout::Cut::Raised;
    return layout::Cut::None;
}

bool kindOf(const std::string& kind, layout::Kind& out)
{
    static const std::map<std::string, layout::Kind> kinds = {
        {"TRadioButton", layout::Kind::Radio}, {"TButton", layout::Kind::Button}, {"TEdit", layout::Kind::Edit},
        {"TMemo", layout::Kind::Memo},         {"TChart", layout::Kind::Chart},   {"TPanel", layout::Kind::Panel},
        {"TBevel", layout::Kind::Bevel},       {"TImage", layout::Kind::Image},   {"TSpeedButton", layout::Kind::Speed},
    };
    const auto it = kinds.find(kind);
    if (it == kinds.end())
        return false;
    out = it->second;
    return true;
}

bool windowed(layout::Kind k)
{
    return k != layout::Kind::Bevel && k != layout::Kind::Image && k != layout::Kind::Speed;
}

bool isTabStop(const Control& c)
{
    if (c.kind == layout::Kind::Radio)
        return c.checked;
    if (c.tabStop >= 0)
        return c.tabStop == 1;
    return c.kind == layout::Kind::Button || c.kind == layout::Kind::Edit || c.kind == layout::Kind::Memo;
}

void warn(const std::string& what)
{
    std::cerr << "bench-layout: warning: " << what << "\n";
}

void take(Form& form, const desc::Object& window)
{
    form.name = window.name;
    for (const auto& s : window.settings) {
        const auto& v = s.value;
        if (s.path == "Left") form.left = int(v.integer);
        else if (s.path == "Top") form.top = int(v.integer);
        else if (s.path == "Width") form.width = int(v.integer);
        else if (s.path == "Height") form.height = int(v.integer);
        else if (s.path == "Caption") form.caption = v.text;
        else if (s.path == "Font.Name") form.fontName = v.text;
        else if (s.path == "Font.Height") {
            if (v.integer < 0)
                form.fontPixels = int(-v.integer);
            else
                warn("a cell height for the window's font is taken as its pixel size");
        }
    }
}

Control take(const desc::Object& o, layout::Kind kind)
{
    Control c;
    c.kind = kind;
    c.name = o.name;
    for (const auto& s : o.settings) {
        const auto& v = s.value;
        if (s.path == "Left") c.left = int(v.integer);
        else if (s.path == "Top") c.top = int(v.integer);
        else if (s.path == "Width") c.width = int(v.integer);
        else if (s.path == "Height") c.height = int(v.integer);
        else if (s.path == "Caption" || s.path == "Text") c.lines = {v.text};
        else if (s.path == "Lines" || s.path == "Title.Text") c.lines = v.items;
        else if (s.path == "Checked") c.checked = v.boolean;
        else if (s.path == "Enabled") c.enabled = v.boolean;
        else if (s.path == "Visible") c.visible = v.boolean;
        else if (s.path == "Align") c.dock = v.text == "alBottom" ? 1 : 0;
        else if (s.path == "TabOrder") c.tabOrder = int(v.integer);
        else if (s.path == "TabStop") c.tabStop = v.boolean ? 1 : 0;
        else if (s.path == "LeftWall.Color") { if (!colour(v, c.leftWall)) warn("a system colour on " + c.name); }
        else if (s.path == "BottomWall.Color") { if (!colour(v, c.bottomWall)) warn("a system colour on " + c.name); }
        else if (s.path == "BevelOuter") c.outer = cut(v);
        else if (s.path == "BevelInner") c.inner = cut(v);
        else if (s.path == "Style") c.raised = v.text == "bsRaised";
        else if (s.path == "Shape") c.frame = v.text == "bsFrame";
    }
    if (kind == layout::Kind::Chart && c.lines.empty())
        c.lines = {"TChart"};
    return c;
}

std::vector<Control> controlsOf(const desc::Object& window)
{
    std::vector<Control> out;
    for (const auto& child : window.children) {
        layout::Kind kind;
        if (kindOf(child.kind, kind))
            out.push_back(take(child, kind));
    }
    // Docked controls in creation order; the first one lies lowest.
    int dock = 0;
    for (auto& c : out)
        if (c.dock)
            c.dock = ++dock;
    // The first tab stop by TabOrder, those without one after the others in creation order.
    const Control* first = nullptr;
    for (const auto& c : out) {
        if (!windowed(c.kind) || !c.visible || !c.enabled || !isTabStop(c))
            continue;
        const auto key = [](const Control* x) { return x->tabOrder < 0 ? std::int64_t(1) << 40 : x->tabOrder; };
        if (!first || key(&c) < key(first))
            first = &c;
    }
    for (auto& c : out)
        c.firstFocus = &c == first;
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (std::size_t i = 0; i < lines.size(); ++i)
        s += (i ? "\n" : "") + lines[i];
    return s;
}

// Octal escapes: they stop after three digits, so no following character can run into them.
std::string cString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += char(ch);
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch < 0x20 || ch >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", ch);
            out += buf;
        } else {
            out += char(ch);
        }
    }
    return out + "\"";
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
      << "namespace layout {\n\ninline constexpr Form kForm{" << cString(form.name) << ", " << cString(form.caption) << ", "
      << form.left << ", " << form.top << ", " << form.width << ", " << form.height << ", " << cString(form.fontName) << ", "
      << form.fontPixels << ", " << widen << "};\n\ninline constexpr Control kControls[] = {\n";
    char wall[32];
    for (const auto& c : controls) {
        o << "    {Kind::" << kindName(c.kind) << ", " << cString(c.name) << ", " << c.left << ", " << c.top << ", " << c.width
          << ", " << c.height << ", " << cString(joined(c.lines)) << ", " << c.checked << ", " << c.enabled << ", " << c.visible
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
        const desc::Object window = desc::loadWindow(files);
        std::string from = files[0];
        for (std::size_t i = 1; i < files.size(); ++i)
            from += ", " + files[i];
        Form form;
        take(form, window);
        const auto controls = controlsOf(window);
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
