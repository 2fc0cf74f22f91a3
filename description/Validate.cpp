#include "Validate.h"
#include "Kinds.h"
#include "Names.h"
#include "Picture.h"
#include "Shortcut.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace desc {

namespace {

bool contains(std::span<const std::string_view> list, std::string_view s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::string joined(std::span<const std::string_view> list)
{
    std::string out;
    for (const auto& s : list) {
        if (!out.empty())
            out += ", ";
        out += s;
    }
    return out;
}

// A setting's value as the checks between settings take it: what the description gives, or the
// kind's default where it gives nothing. A number for integers, booleans and a member's index;
// the count of lines for a list.
struct Known {
    std::string_view path;
    std::int64_t number;
    const Value* given;  // nullptr where the kind's default holds
};

// Nothing where the kind has no such setting, or where the value given is of the wrong type or
// out of its range: that is a fault of its own, and the relations between values wait for it.
std::optional<Known> known(const Component& o, const KindRow& kind, SettingId id)
{
    const SettingRow* row = kind.setting(id);
    if (!row)
        return std::nullopt;
    const Setting* s = o.setting(row->path);
    if (!s)
        return Known{row->path, row->type == Type::StringList ? std::int64_t(!row->fallback.text.empty()) : row->fallback.number,
                     nullptr};
    const Value& v = s->value;
    switch (row->type) {
    case Type::Integer:
        if (v.kind == ValueKind::Integer && (!row->range || (v.integer >= row->range->least && v.integer <= row->range->most)))
            return Known{row->path, v.integer, &v};
        break;
    case Type::Boolean:
        if (v.kind == ValueKind::Boolean)
            return Known{row->path, v.boolean, &v};
        break;
    case Type::Enum:
        if (v.kind == ValueKind::Identifier)
            if (const auto it = std::find(row->members.begin(), row->members.end(), v.text); it != row->members.end())
                return Known{row->path, it - row->members.begin(), &v};
        break;
    case Type::StringList:
        if (v.kind == ValueKind::StringList)
            return Known{row->path, static_cast<std::int64_t>(v.items.size()), &v};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Where two values that disagree are reported: at the later of those the description gives, as
// that is where the disagreement came about.
const SourcePos& laterOf(const Known& a, const Known& b)
{
    if (!a.given)
        return b.given->pos;
    if (!b.given)
        return a.given->pos;
    return std::tie(a.given->pos.line, a.given->pos.column) > std::tie(b.given->pos.line, b.given->pos.column) ? a.given->pos
                                                                                                           : b.given->pos;
}

// A setting and its value in a fault's words, saying where the value is the kind's default.
std::string stated(const Known& k, std::string_view value)
{
    return quoted(k.path) + " (" + std::string(value) + (k.given ? ")" : ", by default)");
}
std::string stated(const Known& k)
{
    return stated(k, std::to_string(k.number));
}

// The characters of a UTF-8 text; what is not a lead byte continues a character.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class Validator {
public:
    Validator(const Component& window, const std::set<std::string>& handlers)
        : m_window(window)
        , m_handlers(handlers)
    {
    }

    std::vector<Diagnostic> run()
    {
        collectNames(m_window);
        // The window's kind names the class the compiler generates, which derives from the form.
        // The kind has no place of its own: it stands just after the window's name.
        if (auto fault = nameFault(m_window.kind, NameRole::WindowClass, m_window.kind))
            report(m_window.pos, std::move(*fault));
        checkObject(m_window, formKind(), 0);
        return std::move(m_faults);
    }

private:
    void report(const SourcePos& pos, std::string message) { m_faults.push_back({pos, std::move(message)}); }

    // Names come first, so that a reference may name a control further down; a second use of a
    // name is reported where the checks reach it, so that faults stay in the description's order.
    void collectNames(const Component& o)
    {
        const auto [it, fresh] = m_objects.emplace(o.name, &o);
        if (!fresh)
            m_firstUse.emplace(&o, it->second);
        for (const auto& child : o.children)
            collectNames(child);
    }

    void reportDuplicate(const Component& o)
    {
        if (const auto it = m_firstUse.find(&o); it != m_firstUse.end())
            report(o.pos, "the name " + quoted(o.name) + " is already used at " + it->second->pos.toString());
    }

    // Objects that are not checked still take names.
    void reportDuplicates(const Component& o)
    {
        reportDuplicate(o);
        for (const auto& child : o.children)
            reportDuplicates(child);
    }

    // `depth` is how deep the object lies: 0 for the window, 1 for the window's own children.
    void checkObject(const Component& o, const KindRow& kind, std::size_t depth)
    {
        const bool isRoot = kind.isForm();
        reportDuplicate(o);
        const NameRole role = isRoot ? NameRole::Window : kind.visual() ? NameRole::Control : NameRole::Component;
        if (auto fault = nameFault(o.name, role, m_window.kind))
            report(o.pos, std::move(*fault));
        std::map<std::string, const Setting*> seen;
        for (const auto& s : o.settings) {
            const auto [it, fresh] = seen.emplace(s.path, &s);
            if (!fresh)
                report(s.pos, quoted(s.path) + " of " + quoted(o.name) + " is already set at " + it->second->pos.toString());
            checkSetting(o, kind, s);
        }
        if (isRoot)
            checkArea(o, seen);
        checkValues(o, kind);
        checkDialogButtons(o, kind);
        const Component* clientAligned = nullptr;
        for (const auto& child : o.children) {
            const KindRow* childKind = findKind(child.kind);
            if (kind.holds != Holds::Nothing && !childKind) {
                report(child.pos, "unknown kind " + quoted(child.kind) + " for " + quoted(child.name));
                reportDuplicates(child);
                continue;
            }
            if (auto fault = containmentFault(o, kind, child, childKind)) {
                report(child.pos, std::move(*fault));
                reportDuplicates(child);
                continue;
            }
            if (childKind->visual() && ++m_controls == kMostControls + 1)
                report(child.pos, quoted(child.name) + " is the window's control number " + std::to_string(m_controls)
                                      + ", but a window holds at most " + std::to_string(kMostControls)
                                      + ": past that, painting them overflows the stack");
            // Only where the depth is first passed: what lies deeper goes with it.
            if (depth == kMostDepth)
                report(child.pos, quoted(child.name) + " is nested " + std::to_string(depth + 1)
                                      + " deep, but a window nests at most " + std::to_string(kMostDepth)
                                      + " deep, as each level takes more of the stack to paint");
            if (const Setting* align = child.setting("Align"); align && align->value.kind == ValueKind::Identifier
                                                                && align->value.text == "alClient" && childKind->setting("Align")) {
                if (clientAligned)
                    report(align->value.pos, quoted(child.name) + " fills what is left of " + quoted(o.name)
                                                 + ", which " + quoted(clientAligned->name) + " already fills");
                else
                    clientAligned = &child;
            }
            checkObject(child, *childKind, depth + 1);
        }
    }

    // What may hold what, as the table says of each kind: what it holds, and what it belongs in.
    static std::optional<std::string> containmentFault(const Component& o, const KindRow& kind, const Component& child,
                                                       const KindRow* childKind)
    {
        const std::string holder = quoted(o.name) + " is a " + o.kind;
        const std::string what = quoted(child.name) + " is a " + cut(child.kind);
        switch (kind.holds) {
        case Holds::Nothing:
            return holder + ", which holds no child objects";
        case Holds::Pages:
            if (childKind->belongs != Belongs::Pages)
                return holder + ", which holds only tab sheets, not the " + cut(child.kind) + " " + quoted(child.name);
            return std::nullopt;
        case Holds::MenuItems:
            if (childKind->belongs != Belongs::MenuItems)
                return holder + ", which holds only menu items, not the " + cut(child.kind) + " " + quoted(child.name);
            return std::nullopt;
        case Holds::StatusPanels:
            if (childKind->belongs != Belongs::StatusPanels)
                return holder + ", which holds only status panels, not the " + cut(child.kind) + " " + quoted(child.name);
            return std::nullopt;
        case Holds::Controls:
            break;
        }
        switch (childKind->belongs) {
        case Belongs::Controls: return std::nullopt;
        case Belongs::Window:
            if (kind.isForm())
                return std::nullopt;
            return what + ", which only the window holds";
        case Belongs::Pages: return what + ", which only a page control holds";
        case Belongs::MenuItems: return what + ", which only a menu or a menu item holds";
        case Belongs::StatusPanels: return what + ", which only a status bar holds";
        }
        return std::nullopt;
    }

    void checkArea(const Component& window, const std::map<std::string, const Setting*>& settings)
    {
        const auto size = [&](const char* path) -> const Value* {
            const auto it = settings.find(path);
            if (it == settings.end())
                return nullptr;
            // A size of the wrong kind or past the window system's range is a fault of its own.
            const Value& v = it->second->value;
            const IntegerRange* range = formKind().setting(path)->range;
            return v.kind == ValueKind::Integer && v.integer > 0 && v.integer <= range->most ? &v : nullptr;
        };
        const Value* w = size("Width");
        const Value* h = size("Height");
        if (!w || !h || w->integer * h->integer <= kMostWindowPixels)
            return;
        // At the later of the two, where the window became too large.
        const bool widthLater = std::tie(w->pos.line, w->pos.column) > std::tie(h->pos.line, h->pos.column);
        report((widthLater ? w : h)->pos, quoted(window.name) + " is " + std::to_string(w->integer) + " by "
                                              + std::to_string(h->integer)
                                              + " pixels, but a window holds at most " + std::to_string(kMostWindowSide)
                                              + " by " + std::to_string(kMostWindowSide)
                                              + ", as its picture takes four bytes a pixel");
    }

    void checkSetting(const Component& o, const KindRow& kind, const Setting& s)
    {
        const SettingRow* p = kind.setting(s.path);
        if (!p) {
            report(s.pos, std::string(kind.isForm() ? "a window" : kind.name) + " has no setting " + quoted(s.path));
            return;
        }
        const Value& v = s.value;
        const auto wrong = [&](const char* expected) {
            report(v.pos, quoted(s.path) + " takes " + expected + ", not " + valueKindName(v.kind));
        };
        switch (p->type) {
        case Type::Integer:
            if (v.kind != ValueKind::Integer)
                wrong("an integer");
            else if (p->range && (v.integer < p->range->least || v.integer > p->range->most))
                report(v.pos, quoted(s.path) + " is " + std::to_string(v.integer) + ", outside the "
                                  + std::string(p->range->what) + ", " + std::to_string(p->range->least) + " to "
                                  + std::to_string(p->range->most));
            break;
        case Type::Boolean:
            if (v.kind != ValueKind::Boolean)
                wrong("true or false");
            break;
        case Type::String:
            if (v.kind != ValueKind::String)
                wrong("a string");
            else if (p->id == SettingId::ShortCut)
                checkShortcut(o, s);
            else if (p->id == SettingId::Picture)
                checkPicture(o, s);
            break;
        case Type::StringList:
            if (v.kind != ValueKind::StringList)
                wrong("a list of strings");
            break;
        case Type::Color:
            if (v.kind == ValueKind::Integer) {
                if (v.integer < 0)
                    report(v.pos, "a colour value is 0x00BBGGRR and cannot be negative");
            } else if (v.kind == ValueKind::Identifier) {
                if (!contains(namedColors(), v.text))
                    report(v.pos, "unknown colour " + quoted(v.text));
            } else {
                wrong("a colour (an integer or a named colour)");
            }
            break;
        case Type::Enum:
            if (v.kind != ValueKind::Identifier)
                wrong("an identifier");
            else if (!contains(p->members, v.text))
                report(v.pos, quoted(v.text) + " is not one of " + joined(p->members) + " for " + quoted(s.path));
            break;
        case Type::Set:
            if (v.kind != ValueKind::Set) {
                wrong("a set of identifiers");
                break;
            }
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                const SourcePos& at = v.itemPositions.size() == v.items.size() ? v.itemPositions[i] : v.pos;
                if (!contains(p->members, v.items[i]))
                    report(at, quoted(v.items[i]) + " is not one of " + joined(p->members) + " for " + quoted(s.path));
                else if (std::find(v.items.begin(), v.items.begin() + static_cast<long>(i), v.items[i]) != v.items.begin() + static_cast<long>(i))
                    report(at, quoted(v.items[i]) + " is named twice in the set");
            }
            break;
        case Type::Reference: {
            if (v.kind != ValueKind::Reference) {
                wrong("a reference ('@' and a component's name)");
                break;
            }
            const auto it = m_objects.find(v.text);
            if (it == m_objects.end())
                report(v.pos, quoted(s.path) + " refers to " + quoted(v.text) + ", which the window does not have");
            else if (it->second == &o)
                report(v.pos, quoted(v.text) + " cannot be its own " + quoted(s.path));
            else if (!p->referenceKind.empty() && it->second->kind != p->referenceKind)
                report(v.pos, quoted(s.path) + " must refer to a " + std::string(p->referenceKind) + ", but " + quoted(v.text)
                                  + " is a " + cut(it->second->kind));
            break;
        }
        case Type::Event:
            if (v.kind != ValueKind::Handler) {
                wrong("a handler binding (the handler's name and '()')");
            } else if (auto fault = nameFault(v.text, NameRole::Handler, m_window.kind)) {
                report(v.pos, std::move(*fault));
            } else if (const auto it = m_objects.find(v.text); it != m_objects.end() && it->second != &m_window) {
                // Both would be members of the window's class; the window itself is a global.
                report(v.pos, quoted(v.text) + " is a component of the window and cannot name a handler");
            } else if (!m_handlers.count(v.text)) {
                report(v.pos, quoted(s.path) + " is bound to " + quoted(v.text) + ", which the window's code does not define");
            }
            break;
        }
    }

    // The values of one object that must agree with each other, each taken from the kind's
    // defaults where the description leaves it out. Only a disagreement the description makes
    // can be reported, so at least one of the two is always given.
    void checkValues(const Component& o, const KindRow& kind)
    {
        using enum SettingId;
        const auto disagree = [&](const Known& a, const Known& b, const std::string& message) {
            if (a.given || b.given)
                report(laterOf(a, b), message);
        };
        const std::string of = " of " + quoted(o.name);
        const auto min = known(o, kind, Min);
        const auto max = known(o, kind, Max);
        const auto position = known(o, kind, Position);
        if (min && max && min->number > max->number)
            disagree(*min, *max, stated(*min) + of + " is greater than its " + stated(*max));
        else if (position && min && position->number < min->number)
            disagree(*position, *min, stated(*position) + of + " is less than its " + stated(*min));
        else if (position && max && position->number > max->number)
            disagree(*position, *max, stated(*position) + of + " is greater than its " + stated(*max));
        // A bar whose page is its thumb's span (it pages by LargeChange) reaches no further than
        // the page leaves of the range; a track bar's PageSize is only its paging step.
        else if (const auto page = kind.setting(LargeChange) ? known(o, kind, PageSize) : std::nullopt;
                 page && position && max && min && page->number > 1
                 && position->number > std::max(min->number, max->number - page->number + 1))
            disagree(*position, *page,
                     stated(*position) + of + " is past "
                         + std::to_string(std::max(min->number, max->number - page->number + 1))
                         + ", the most its " + stated(*page) + " leaves of its " + stated(*max));

        const auto index = known(o, kind, ItemIndex);
        const auto items = known(o, kind, Items);
        if (index && index->given && index->number < -1)
            report(index->given->pos, stated(*index) + of + " is below -1, which chooses no item");
        else if (index && items && index->number >= items->number)
            disagree(*index, *items,
                     stated(*index) + of + " is past its " + stated(*items, std::to_string(items->number) + (items->number == 1 ? " item" : " items"))
                         + (items->number ? ", which it counts from 0" : ""));

        const auto state = known(o, kind, State);
        const auto grayed = known(o, kind, AllowGrayed);
        const auto checked = known(o, kind, Checked);
        if (state && checked && state->given && checked->given)
            disagree(*state, *checked,
                     quoted(checked->path) + " and " + quoted(state->path) + of
                         + " both say whether it is checked: give one of them");
        else if (state && grayed && state->number == int(CheckBoxState::cbGrayed) && !grayed->number)
            disagree(*state, *grayed, stated(*state, "cbGrayed") + of + " needs its " + stated(*grayed, "false") + " to be true");

        if (const SettingRow* row = kind.setting(FocusControl))
            if (const Setting* s = o.setting(row->path); s && s->value.kind == ValueKind::Reference)
                if (const auto it = m_objects.find(s->value.text); it != m_objects.end() && it->second != &o)
                    if (const KindRow* target = findKind(it->second->kind); target && !target->windowed())
                        report(s->value.pos, quoted(s->path) + of + " refers to " + quoted(s->value.text) + ", a "
                                                 + cut(it->second->kind) + ", which cannot take the focus");

        if (const SettingRow* row = kind.setting(PasswordChar))
            if (const Setting* s = o.setting(row->path); s && s->value.kind == ValueKind::String) {
                const std::string& text = s->value.text;
                if (characters(text) > 1)
                    report(s->value.pos, quoted(s->path) + of + " is " + quoted(text) + ", but it is one character or none");
                // An edit box masks its text with a character of 16 bits: one of four UTF-8 bytes
                // lies past them.
                else if (text.size() == 4)
                    report(s->value.pos, quoted(s->path) + of + " is " + quoted(text)
                                             + ", which lies past the characters an edit box masks its text with");
            }
    }

    // Enter presses one default button and Esc one cancel button: a second of either is a fault
    // at its setting, naming the first.
    void checkDialogButtons(const Component& o, const KindRow& kind)
    {
        for (const SettingId id : {SettingId::Default, SettingId::Cancel}) {
            const auto k = known(o, kind, id);
            if (!k || !k->given || k->number == 0)
                continue;
            const auto [it, fresh] = m_dialogButtons.emplace(id, &o);
            if (!fresh)
                report(k->given->pos, quoted(o.name) + " is a second button of " + quoted(k->path) + " = true, but a window has one, "
                                          + quoted(it->second->name) + " at " + it->second->pos.toString());
        }
    }

    // A shortcut fires from anywhere in the window, so a key is one item's only, a popup menu's
    // items' too; the key's one spelling finds it however the text writes it.
    void checkShortcut(const Component& item, const Setting& s)
    {
        const ShortcutReading reading = menuShortcut(s.value.text);
        if (!reading.fault.empty()) {
            report(s.value.pos, quoted(s.path) + " of " + quoted(item.name) + ": " + reading.fault);
            return;
        }
        if (!reading.shortcut)
            return;
        const std::string text = shortcutText(*reading.shortcut);
        const auto [it, fresh] = m_shortcuts.emplace(text, &s);
        if (!fresh)
            report(s.value.pos, "the shortcut " + quoted(text) + " of " + quoted(item.name) + " is already used at "
                                    + it->second->value.pos.toString());
    }

    // A picture is read here, not first when the program is built, so that a missing or damaged
    // one is a fault at its place, as formc and formview report every other.
    void checkPicture(const Component& image, const Setting& s)
    {
        if (s.value.text.empty())
            return;
        if (const PictureRead read = readPicture(s.value); !read.bytes)
            report(s.value.pos, quoted(s.path) + " of " + quoted(image.name) + ": " + read.fault);
    }

    const Component& m_window;
    const std::set<std::string>& m_handlers;
    std::map<std::string, const Component*> m_objects;
    // Each later use of a name, and the object that used it first.
    std::map<const Component*, const Component*> m_firstUse;
    std::vector<Diagnostic> m_faults;
    // Each shortcut met so far, by its one spelling, and where it was given.
    std::map<std::string, const Setting*> m_shortcuts;
    // The controls met so far, window-wide.
    std::size_t m_controls = 0;
    // The first button met of Default = true and of Cancel = true.
    std::map<SettingId, const Component*> m_dialogButtons;
};

void collectHandlers(const Component& o, std::set<std::string>& out)
{
    for (const auto& s : o.settings)
        if (s.value.kind == ValueKind::Handler)
            out.insert(s.value.text);
    for (const auto& child : o.children)
        collectHandlers(child, out);
}

}  // namespace

std::vector<Diagnostic> validate(const Component& window, const std::set<std::string>& handlers)
{
    return Validator(window, handlers).run();
}

std::set<std::string> boundHandlers(const Component& window)
{
    std::set<std::string> out;
    collectHandlers(window, out);
    return out;
}

}  // namespace desc
