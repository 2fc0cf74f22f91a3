// A libFuzzer target over building windows, as the live preview builds whatever a person saves:
// read a window and its layers, merge and validate them as formview does, and build every window
// that validates with the one run-time builder, show it on Qt's offscreen platform, give it a
// round of events, paint it and destroy it.
//
// One input holds a window and any number of layers, separated by NUL bytes, as for the
// description fuzzer, so that both grow from the same seeds. An input that does not read, merge
// or validate is skipped: the description fuzzer holds those paths to their promises.
//
// What must hold for every window that validates: it builds, shows, takes keys, paints and goes
// away without a crash, a hang, an allocation past the session's bound or a sanitizer report.
// Half of the mutations are libFuzzer's own; the others keep a description whole (below), so
// that most of what is tried is built: they take settings to their extremes, repeat controls,
// put them in containers and on pages, give menus items and submenus and status bars panels, add
// controls of every kind, set any setting to a value of its type, dock and anchor controls.

#include "Input.h"

#include "toolkit/form/TApplication.h"
#include "toolkit/form/TForm.h"
#include "description/Blueprint.h"
#include "description/Error.h"
#include "description/Files.h"
#include "description/Kinds.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QRegion>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using fuzz::Part;

// What formview does with its files' texts, from the input's bytes: the window, each layer
// applied going on past what the window lacks, then validation against every handler the window
// binds, as the preview takes them all to exist. False at any fault.
bool loadValid(const std::vector<Part>& parts, desc::Component& window)
{
    std::vector<std::string> names;
    std::vector<std::string> texts;
    for (const Part& part : parts) {
        names.push_back(part.name);
        texts.emplace_back(part.text);
    }
    return desc::checkWindowTexts(names, texts, nullptr, window).empty();
}

// Mutations that keep a description whole. Most of libFuzzer's own break what they touch, a
// keyword or a brace, so that few of their windows validate and fewer still hold the extremes a
// saved file may: a setting at the end of its range, a long text, a great many controls. These
// make such windows out of ones that validate.
constexpr std::int64_t kExtremes[] = {
    0, 1, -1, 2, 255, 256, 32767, -32768, 65535, 65536, 100000, -100000,
    std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
};

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where the text before `at`, blanks aside, ends in one of `marks`.
bool follows(const std::string& text, std::size_t at, std::string_view marks)
{
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])))
        --at;
    return at > 0 && marks.find(text[at - 1]) != std::string_view::npos;
}

// [begin, end) of each string literal, quotes included, that is a value or a list's item.
std::vector<std::pair<std::size_t, std::size_t>> stringValues(const std::string& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != '"' && text[j] != '\n')
            j += text[j] == '\\' ? 2 : 1;
        if (j >= text.size() || text[j] != '"')
            break;
        if (follows(text, i, "=[,"))
            found.emplace_back(i, j + 1);
        i = j;
    }
    return found;
}

// Each integer that is a setting's value, [begin, end), by the setting's path in order of the
// text, so that a path the window sets once is as likely to change as one that each control sets.
std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> integerValues(const std::string& text)
{
    std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool sign = text[i] == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!sign && !std::isdigit(static_cast<unsigned char>(text[i])))
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j;
        if ((i == 0 || !isNameChar(text[i - 1])) && follows(text, i, "=")) {
            std::size_t end = text.rfind('=', i);
            while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
                --end;
            std::size_t begin = end;
            while (begin > 0 && (isNameChar(text[begin - 1]) || text[begin - 1] == '.'))
                --begin;
            found[text.substr(begin, end - begin)].emplace_back(i, j);
        }
        i = j;
    }
    return found;
}

// [begin, end) of each component "Name: TKind { ... }" but the window, found by its braces, with
// the length of its name, its kind's row (null for a kind the table lacks) and where its body opens.
struct Component {
    std::size_t begin;
    std::size_t end;
    std::size_t nameLength;
    const desc::KindRow* kind;
    std::size_t open;  // just past its '{'
};

std::vector<Component> components(const std::string& text)
{
    std::vector<Component> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isalpha(static_cast<unsigned char>(text[i])) || (i > 0 && isNameChar(text[i - 1])))
            continue;
        std::size_t j = i;
        while (j < text.size() && isNameChar(text[j]))
            ++j;
        const std::size_t nameLength = j - i;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j >= text.size() || text[j] != ':')
            continue;
        std::size_t k = j + 1;
        while (k < text.size() && text[k] == ' ')
            ++k;
        const std::size_t kindBegin = k;
        while (k < text.size() && isNameChar(text[k]))
            ++k;
        const std::string_view kindName = std::string_view(text).substr(kindBegin, k - kindBegin);
        while (k < text.size() && text[k] == ' ')
            ++k;
        if (k >= text.size() || text[k] != '{')
            continue;
        int depth = 0;
        std::size_t end = k;
        for (; end < text.size(); ++end) {
            if (text[end] == '"') {
                for (++end; end < text.size() && text[end] != '"'; ++end)
                    end += text[end] == '\\';
            } else if (text[end] == '{') {
                ++depth;
            } else if (text[end] == '}' && --depth == 0) {
                break;
            }
        }
        if (end >= text.size())
            continue;
        found.push_back({i, end + 1, nameLength, desc::findKind(kindName), k + 1});
    }
    // The first is the window, which has no siblings to be given.
    if (!found.empty())
        found.erase(found.begin());
    return found;
}

template <class T>
const T& pick(const std::vector<T>& from, std::minstd_rand& random)
{
    return from[random() % from.size()];
}

// Sets an integer value to one of the extremes, or to a number of its own: a setting's first
// occurrence, the window's own where the window has it, as often as any other.
bool changeInteger(std::string& text, std::minstd_rand& random)
{
    const auto values = integerValues(text);
    if (values.empty())
        return false;
    const auto& occurrences = std::next(values.begin(), long(random() % values.size()))->second;
    const auto [begin, end] = random() % 2 ? occurrences.front() : pick(occurrences, random);
    const std::int64_t value = random() % 4 == 0 ? std::int64_t(random() % 70000) - 35000
                                                 : kExtremes[random() % std::size(kExtremes)];
    text.replace(begin, end - begin, std::to_string(value));
    return true;
}

// Makes a string value as long as the room allows, at most, by repeating what it says.
bool lengthenString(std::string& text, std::size_t room, std::minstd_rand& random)
{
    const auto values = stringValues(text);
    if (values.empty() || room == 0)
        return false;
    const auto [begin, end] = pick(values, random);
    std::string said = text.substr(begin + 1, end - begin - 2);
    if (said.empty())
        said = "W";
    const std::size_t wanted = std::min<std::size_t>(room, std::size_t(1) << (4 + random() % 14));
    std::string longer;
    while (longer.size() + said.size() <= wanted)
        longer += said;
    if (longer.empty())
        return false;
    text.insert(end - 1, longer);
    return true;
}

// Repeats a component after itself, each copy under a name of its own, as often as the room
// allows, at most.
bool repeatComponent(std::string& text, std::size_t room, std::minstd_rand& random)
{
    const auto found = components(text);
    if (found.empty())
        return false;
    const Component c = pick(found, random);
    const std::string name = text.substr(c.begin, c.nameLength);
    const std::string rest = text.substr(c.begin + c.nameLength, c.end - c.begin - c.nameLength);
    const std::string tag = "x" + std::to_string(random() % 1000) + "_";
    const std::size_t times = std::size_t(1) << (random() % 14);
    std::string copies;
    for (std::size_t n = 0; n < times; ++n) {
        std::string copy = " " + name + tag + std::to_string(n) + rest;
        if (copies.size() + copy.size() > room)
            break;
        copies += copy;
    }
    if (copies.empty())
        return false;
    text.insert(c.end, copies);
    return true;
}

// The components of kinds that `accept` takes.
template <class Accept>
std::vector<Component> componentsWhere(const std::string& text, Accept accept)
{
    std::vector<Component> out;
    for (const Component& c : components(text))
        if (c.kind && accept(*c.kind))
            out.push_back(c);
    return out;
}

// The first kind of the table that `accept` takes, the form aside.
template <class Accept>
const desc::KindRow* kindWhere(Accept accept)
{
    for (const desc::KindRow& kind : desc::kinds())
        if (!kind.isForm() && accept(kind))
            return &kind;
    return nullptr;
}

std::string freshName(const char* stem, std::minstd_rand& random)
{
    return stem + std::to_string(random() % 100000);
}

std::string boundsAt(std::minstd_rand& random)
{
    const auto n = [&](int most) { return std::to_string(random() % most); };
    return "Left = " + n(200) + "; Top = " + n(200) + "; Width = " + n(400) + "; Height = " + n(300) + "; ";
}

// Puts a control inside a new container, one of every kind that holds controls and is held by
// them: wrapped again and again, containers come to lie in containers.
bool nestComponent(std::string& text, std::minstd_rand& random)
{
    const auto found = componentsWhere(text, [](const desc::KindRow& k) { return k.belongs == desc::Belongs::Controls; });
    std::vector<const desc::KindRow*> holders;
    for (const desc::KindRow& kind : desc::kinds())
        if (!kind.isForm() && kind.holds == desc::Holds::Controls && kind.belongs == desc::Belongs::Controls)
            holders.push_back(&kind);
    if (found.empty() || holders.empty())
        return false;
    const Component c = pick(found, random);
    const desc::KindRow& holder = *pick(holders, random);
    std::string head = freshName("Nest", random) + ": " + std::string(holder.name) + " { " + boundsAt(random);
    if (holder.setting(desc::SettingId::Caption))
        head += "Caption = \"&Nest\"; ";
    text.insert(c.end, " }");
    text.insert(c.begin, head);
    return true;
}

// Puts a control on a page of a new page control of one to three pages, the one shown and the
// tabs shown chosen at random.
bool pageComponent(std::string& text, std::minstd_rand& random)
{
    const auto found = componentsWhere(text, [](const desc::KindRow& k) { return k.belongs == desc::Belongs::Controls; });
    const desc::KindRow* pages = kindWhere([](const desc::KindRow& k) { return k.holds == desc::Holds::Pages; });
    const desc::KindRow* page = kindWhere([](const desc::KindRow& k) { return k.belongs == desc::Belongs::Pages; });
    if (found.empty() || !pages || !page)
        return false;
    const Component c = pick(found, random);
    const std::string control = text.substr(c.begin, c.end - c.begin);
    const std::string stem = freshName("Pages", random);
    const std::size_t count = 1 + random() % 3;
    const std::size_t holding = random() % count;
    std::string made = stem + ": " + std::string(pages->name) + " { " + boundsAt(random);
    if (random() % 2)
        made += "ActivePage = @" + stem + "_" + std::to_string(random() % count) + "; ";
    for (std::size_t i = 0; i < count; ++i) {
        made += stem + "_" + std::to_string(i) + ": " + std::string(page->name) + " { Caption = \"&" + std::to_string(i) + "\"; ";
        if (random() % 4 == 0)
            made += "TabVisible = false; ";
        if (i == holding)
            made += control;
        made += " } ";
    }
    text.replace(c.begin, c.end - c.begin, made + "}");
    return true;
}

// Gives a menu, or an item, items of its own with what items take, a submenu among them at
// times; where the window has no menu, a main menu or a popup menu comes first, named where
// the window or a control refers to it.
bool addMenuItems(std::string& text, std::minstd_rand& random)
{
    const desc::KindRow* item = kindWhere([](const desc::KindRow& k) { return k.belongs == desc::Belongs::MenuItems; });
    if (!item)
        return false;
    static const char* const kShortCuts[] = {"Ctrl+S", "Shift+F5", "Ctrl+Alt+Del", "F2", "Ctrl+C", "Alt+X", "Ctrl+Shift+Z", "Tab"};
    const auto items = [&](const std::string& stem) {
        std::string out;
        const std::size_t count = 1 + random() % 4;
        for (std::size_t i = 0; i < count; ++i) {
            out += " " + stem + "_" + std::to_string(i) + ": " + std::string(item->name) + " { ";
            switch (random() % 4) {
            case 0: out += "Caption = \"-\"; "; break;
            case 1: out += "Caption = \"&&Item &" + std::to_string(i) + "\"; "; break;
            default: out += "Caption = \"&Item" + std::to_string(i) + "\"; "; break;
            }
            if (random() % 2)
                out += "ShortCut = \"" + std::string(kShortCuts[random() % std::size(kShortCuts)]) + "\"; ";
            if (random() % 3 == 0)
                out += "Checked = true; AutoCheck = true; ";
            if (random() % 3 == 0)
                out += "RadioItem = true; GroupIndex = " + std::to_string(random() % 3) + "; ";
            if (random() % 5 == 0)
                out += random() % 2 ? "Enabled = false; " : "Visible = false; ";
            if (random() % 3 == 0)
                out += "OnClick = ItemClick(); ";
            if (random() % 4 == 0)
                out += stem + "_" + std::to_string(i) + "_sub: " + std::string(item->name) + " { Caption = \"&Sub\"; } ";
            out += "}";
        }
        return out;
    };
    const auto holders = componentsWhere(text, [](const desc::KindRow& k) { return k.holds == desc::Holds::MenuItems; });
    if (!holders.empty() && random() % 3) {
        const Component c = pick(holders, random);
        text.insert(c.open, items(freshName("Item", random)));
        return true;
    }
    // A new menu at the window's end, before any layer, as the window's menu or a control's
    // popup menu.
    const std::size_t close = text.rfind('}', text.find('\0'));
    const std::size_t windowOpen = text.find('{');
    if (close == std::string::npos || windowOpen == std::string::npos || windowOpen > close)
        return false;
    const desc::SettingRow* menu = desc::formKind().setting(desc::SettingId::Menu);
    const desc::SettingRow* popup = desc::formKind().setting(desc::SettingId::PopupMenu);
    if (!menu || !popup)
        return false;
    const bool main = random() % 2;
    const std::string name = freshName(main ? "Bar" : "Popup", random);
    text.insert(close, name + ": " + std::string(main ? menu->referenceKind : popup->referenceKind) + " {" + items(name) + " }\n");
    const auto controls = componentsWhere(text, [](const desc::KindRow& k) { return k.setting(desc::SettingId::PopupMenu) != nullptr; });
    if (!main && !controls.empty() && random() % 2)
        text.insert(pick(controls, random).open, " PopupMenu = @" + name + ";");
    else
        text.insert(windowOpen + 1, std::string(" ") + (main ? "Menu" : "PopupMenu") + " = @" + name + ";");
    return true;
}

// Gives a status bar panels of its own with what panels take; where the window has no status
// bar, one comes at the window's end.
bool addStatusPanels(std::string& text, std::minstd_rand& random)
{
    const desc::KindRow* panel = kindWhere([](const desc::KindRow& k) { return k.belongs == desc::Belongs::StatusPanels; });
    const desc::KindRow* bar = kindWhere([](const desc::KindRow& k) { return k.holds == desc::Holds::StatusPanels; });
    if (!panel || !bar)
        return false;
    const std::string stem = freshName("Panel", random);
    std::string panels;
    const std::size_t count = 1 + random() % 4;
    for (std::size_t i = 0; i < count; ++i) {
        panels += " " + stem + "_" + std::to_string(i) + ": " + std::string(panel->name) + " { ";
        for (const desc::SettingRow& row : panel->settings) {
            if (random() % 2 == 0)
                continue;
            switch (row.type) {
            case desc::Type::Integer: panels += std::string(row.path) + " = " + std::to_string(kExtremes[random() % std::size(kExtremes)]) + "; "; break;
            case desc::Type::String: panels += std::string(row.path) + " = \"&Panel " + std::to_string(i) + "\"; "; break;
            case desc::Type::Enum: panels += std::string(row.path) + " = " + std::string(row.members[random() % row.members.size()]) + "; "; break;
            default: break;
            }
        }
        panels += "}";
    }
    const auto bars = componentsWhere(text, [](const desc::KindRow& k) { return k.holds == desc::Holds::StatusPanels; });
    if (!bars.empty() && random() % 3) {
        text.insert(pick(bars, random).open, panels);
        return true;
    }
    const std::size_t close = text.rfind('}', text.find('\0'));
    if (close == std::string::npos || text.find('{') > close)
        return false;
    std::string made = freshName("Bar", random) + ": " + std::string(bar->name) + " { ";
    if (random() % 2)
        made += "SimplePanel = true; SimpleText = \"simple\"; ";
    if (random() % 2)
        made += "SizeGrip = false; ";
    text.insert(close, made + panels + " }\n");
    return true;
}

// A value of `row`'s type that validation may take: a member of an enumeration, a subset of a
// set, an integer at an extreme, a list of items, a text with a mnemonic; nothing for the
// types whose values name something else (references, handlers), left to the seeds.
std::optional<std::string> valueFor(const desc::SettingRow& row, std::minstd_rand& random)
{
    switch (row.type) {
    case desc::Type::Integer:
        return std::to_string(random() % 3 == 0 ? std::int64_t(random() % 200) - 20 : kExtremes[random() % std::size(kExtremes)]);
    case desc::Type::Boolean: return std::string(random() % 2 ? "true" : "false");
    case desc::Type::String: return std::string(random() % 2 ? "\"&Text\"" : "\"*\"");
    case desc::Type::StringList: {
        std::string items;
        const std::size_t count = random() % 6;
        for (std::size_t i = 0; i < count; ++i)
            items += (i ? ", \"" : "\"") + std::string(random() % 2 ? "Item " : "&item ") + std::to_string(count - i) + "\"";
        return "[" + items + "]";
    }
    case desc::Type::Color: {
        const auto names = desc::namedColors();
        return names.empty() ? std::string("0") : std::string(names[random() % names.size()]);
    }
    case desc::Type::Enum:
        if (row.members.empty())
            return std::nullopt;
        return std::string(row.members[random() % row.members.size()]);
    case desc::Type::Set: {
        std::string set;
        for (std::string_view member : row.members)
            if (random() % 2)
                set += (set.empty() ? "" : ", ") + std::string(member);
        return "{" + set + "}";
    }
    case desc::Type::Reference:
    case desc::Type::Event: break;
    }
    return std::nullopt;
}

// A new control of any kind controls hold, at the window's end or inside a container, with a
// few of its own settings given values of their types: every kind and every member of every
// enumeration comes to be built, the seeds' kinds or not.
bool addControl(std::string& text, std::minstd_rand& random)
{
    std::vector<const desc::KindRow*> kinds;
    for (const desc::KindRow& kind : desc::kinds())
        if (!kind.isForm() && kind.belongs == desc::Belongs::Controls)
            kinds.push_back(&kind);
    if (kinds.empty())
        return false;
    const desc::KindRow& kind = *pick(kinds, random);
    std::string made = " " + freshName("Added", random) + ": " + std::string(kind.name) + " { ";
    if (kind.setting(desc::SettingId::Left))
        made += boundsAt(random);
    for (const desc::SettingRow& row : kind.settings) {
        if (random() % 4 || row.id == desc::SettingId::Left || row.id == desc::SettingId::Top || row.id == desc::SettingId::Width
            || row.id == desc::SettingId::Height)
            continue;
        if (const std::optional<std::string> value = valueFor(row, random))
            made += std::string(row.path) + " = " + *value + "; ";
    }
    made += "}";
    const auto holders = componentsWhere(text, [](const desc::KindRow& k) { return k.holds == desc::Holds::Controls; });
    if (!holders.empty() && random() % 2) {
        text.insert(pick(holders, random).open, made);
        return true;
    }
    const std::size_t close = text.rfind('}', text.find('\0'));
    if (close == std::string::npos || text.find('{') > close)
        return false;
    text.insert(close, made + "\n");
    return true;
}

// Sets a setting of a control that takes it, replacing what the control says of it, if
// anything; a setting of a child inside is left as it is.
bool setOnComponent(std::string& text, desc::SettingId id, const std::string& value, std::minstd_rand& random)
{
    const auto found = componentsWhere(text, [&](const desc::KindRow& k) { return k.setting(id) != nullptr; });
    if (found.empty())
        return false;
    const Component c = pick(found, random);
    const std::string path(desc::settingPath(id));
    // Its own setting is the one before its first child.
    std::size_t bodyEnd = c.end - 1;
    for (const Component& inner : components(text))
        if (inner.begin > c.begin && inner.end <= c.end)
            bodyEnd = std::min(bodyEnd, inner.begin);
    for (std::size_t at = text.find(path, c.open); at != std::string::npos && at < bodyEnd; at = text.find(path, at + 1)) {
        const std::size_t semicolon = text.find(';', at);
        if ((at > 0 && (isNameChar(text[at - 1]) || text[at - 1] == '.')) || semicolon == std::string::npos)
            continue;
        text.replace(at, semicolon - at, path + " = " + value);
        return true;
    }
    text.insert(c.open, " " + path + " = " + value + ";");
    return true;
}

// Docks a control to one side, or not at all: any member of Align.
bool dockComponent(std::string& text, std::minstd_rand& random)
{
    const auto members = desc::settingRow(desc::SettingId::Align).members;
    return !members.empty() && setOnComponent(text, desc::SettingId::Align, std::string(members[random() % members.size()]), random);
}

// Sets any setting of a component's own, but its references and handlers, to a value of its type.
bool setAnySetting(std::string& text, std::minstd_rand& random)
{
    const auto found = componentsWhere(text, [](const desc::KindRow& k) { return !k.settings.empty(); });
    if (found.empty())
        return false;
    const desc::KindRow& kind = *pick(found, random).kind;
    const desc::SettingRow& row = kind.settings[random() % kind.settings.size()];
    const std::optional<std::string> value = valueFor(row, random);
    return value && setOnComponent(text, row.id, *value, random);
}

// Anchors a control to any of the four sides, none included.
bool anchorComponent(std::string& text, std::minstd_rand& random)
{
    std::string set;
    for (std::string_view member : desc::settingRow(desc::SettingId::Anchors).members)
        if (random() % 2)
            set += (set.empty() ? "" : ", ") + std::string(member);
    return setOnComponent(text, desc::SettingId::Anchors, "{" + set + "}", random);
}

constexpr int kTile = 1024;

void press(QWidget& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // To whatever has the focus now, as a keyboard would; the form when nothing in it has.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &form)
            target = &form;
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(target, &event);
    }
}

}  // namespace

// fontconfig keeps the parts of a font pattern at offsets from the pattern rather than behind
// pointers, where LeakSanitizer cannot follow them: whatever Qt's font database and its cache of
// fallback fonts hold looks lost while the application lives. A program frees all of it as its
// application goes; this one never does, and libFuzzer checks for leaks after every input that
// allocated more than it freed, such as one that first names a font.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The environment of the window tests, so that what paints here paints there: the offscreen
    // platform at 96 dpi, the C locale's texts, a runtime folder of our own.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_FONT_DPI", "96", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        ::unsetenv(name);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = "/tmp/window-fuzzer-runtime-" + std::to_string(::getuid());
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    // The toolkit's application object, as formview makes it, so that the form's rules, style
    // and fonts are the programs' own. It lives to the process's end, reachable from the
    // toolkit's instance pointer: libFuzzer has no hook after its last input, and destroyed
    // from an exit handler it would outlive Qt's own statics. It takes SIGINT, SIGTERM and
    // SIGHUP to close the main form; here there is none, and libFuzzer's handlers, which print
    // the session's figures and end it, are to stand.
    constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction fuzzers[std::size(kSignals)] = {};
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], nullptr, &fuzzers[i]);
    new TApplication(*argc, *argv);
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &fuzzers[i], nullptr);
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand random(seed);
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t room = maxSize > size ? maxSize - size : 0;
    bool changed = false;
    // As many of libFuzzer's own mutations as of these.
    switch (random() % 22) {
    case 0: changed = changeInteger(text, random); break;
    case 1: changed = lengthenString(text, room, random); break;
    case 2: changed = repeatComponent(text, room, random); break;
    case 3: changed = nestComponent(text, random); break;
    case 4: changed = pageComponent(text, random); break;
    case 5: changed = addMenuItems(text, random); break;
    case 6: changed = dockComponent(text, random); break;
    case 7: changed = anchorComponent(text, random); break;
    case 8: changed = addStatusPanels(text, random); break;
    case 9: changed = addControl(text, random); break;
    case 10: changed = setAnySetting(text, random); break;
    default: break;
    }
    if (!changed || text.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(text.begin(), text.end(), data);
    return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<Part> parts = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size));
    desc::Component window;
    if (!loadValid(parts, window))
        return 0;

    // formview would show an exception from here as a fault on the window; but a window that
    // validates has no fault to show, so one escapes and libFuzzer keeps the input.
    const desc::Resolved resolved = desc::resolve(std::move(window));
    {
        auto form = std::make_unique<TForm>(TApplication::instance(), resolved.blueprint());
        form->build();
        TApplication::instance()->showForm(*form, ShowState::Normal);
        QCoreApplication::processEvents();
        // The keys that walk the form's own rules: Tab both ways, and the arrows within a group.
        press(*form, Qt::Key_Tab);
        press(*form, Qt::Key_Right);
        press(*form, Qt::Key_Down);
        press(*form, Qt::Key_Backtab, Qt::ShiftModifier);
        press(*form, Qt::Key_Left);
        press(*form, Qt::Key_Up);
        QCoreApplication::processEvents();
        // Painting every control once more as the screen shows it, whether or not the offscreen
        // platform exposed the window, a tile at a time: a second picture of the window's size,
        // besides its backing store, would double what a large window costs beyond anything
        // the preview spends.
        QImage tile(kTile, kTile, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < form->height(); y += kTile)
            for (int x = 0; x < form->width(); x += kTile)
                form->render(&tile, QPoint(), QRegion(x, y, kTile, kTile));
    }
    // What the form left to be deleted goes now, not with some later input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
