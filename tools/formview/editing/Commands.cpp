/*
 * Turns the designer's commands into edits: each builds an EditSession::Edit whose steps are
 * closures that take the file's text, its name and the merged window and return splices, and hands
 * it to the session's make, which runs the steps on the text of the file it writes into and then
 * commits or refuses. Bounds changes go through setBounds as live edits, recording each control's
 * bounds before and after. Moves, tab order and paste call followDisk first, so they work from
 * what the files say now. ObjectsByName indexes one window snapshot so that a command over a
 * selection looks each name up once.
 */
#include "Commands.h"
#include "Clipboard.h"

#include "description/Move.h"
#include "description/TabOrder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace formview {

namespace {

using desc::SettingId;

// An Integer value, the form in which every bounds and TabOrder setting built here is made before
// desc::spelled gives it its text.
desc::Value integer(std::int64_t n)
{
    desc::Value v;
    v.kind = desc::ValueKind::Integer;
    v.integer = n;
    return v;
}

std::string pathOf(SettingId id)
{
    return std::string(desc::settingPath(id));
}

// The bounds' settings, each with its part of the bounds.
constexpr std::pair<SettingId, int StatedBounds::*> kBoundsSettings[] = {
    {SettingId::Left, &StatedBounds::left},
    {SettingId::Top, &StatedBounds::top},
    {SettingId::Width, &StatedBounds::width},
    {SettingId::Height, &StatedBounds::height},
};

// Object, path and value are copied into the step, since the step runs later inside the session's
// make, after this call has returned.
EditSession::Step settingTo(std::string object, std::string path, desc::Value value)
{
    // Spelled within the edit, which says why a value that has no spelling is refused.
    return [object = std::move(object), path = std::move(path), value = std::move(value)](
               const std::string& text, const std::string& file, const desc::Component& window) {
        return desc::setSetting(text, file, window, object, path, desc::spelled(value));
    };
}

// Why `file` cannot take away a setting that `giver`, another of the window's `files`, gives.
std::string notRemovableHere(const std::vector<std::string>& files, const std::string& file, const std::string& giver,
                             const std::string& object, const std::string& path, const std::string& value)
{
    // For example, object "Button1", path "Left" and value "8" read "Button1's Left (8)".
    const std::string setting = object + "'s " + path + " (" + value + ")";
    // The index of `f` in `files`, or files.size() where it is not there.
    const auto at = [&files](const std::string& f) { return std::find(files.begin(), files.end(), f) - files.begin(); };
    // A giver later in `files` than `file` is a layer over it. With files {base, layer1, layer2},
    // file layer1 and giver layer2, 2 > 1 gives this first message; with giver base, 0 > 1 fails
    // and the second message follows.
    if (at(giver) > at(file) || (giver.empty() && file == files.front()))
        return file + " does not set " + setting + ": a layer over it does, and only that layer can take it away.";
    // The first file is the window's own; any other below `file` is a layer.
    const std::string below = giver == files.front() || giver.empty() ? "the window below it" : "a layer below it";
    return file + " cannot take away " + setting + ", which " + below + " sets: a layer can give a setting "
           "another value, but not remove it.";
}

// Most commands are a single step, which the session's make runs on the text of the file it writes
// into.
EditSession::Edit editOf(EditSession::Step step)
{
    EditSession::Edit edit;
    edit.steps.push_back(std::move(step));
    return edit;
}

// The window's objects by name, each with its parent: a command over a whole selection looks
// each one up here rather than walking the window for each.
class ObjectsByName {
public:
    // A null window leaves the index empty, so every find returns null.
    explicit ObjectsByName(const desc::Component* window)
    {
        if (window)
            add(*window, nullptr);
    }

    // The parent comes back null for the window itself, since add starts it with no parent;
    // callers use that to tell the window from its controls.
    const desc::Component* find(const std::string& name, const desc::Component** parent = nullptr) const
    {
        const auto it = m_objects.find(name);
        if (it == m_objects.end())
            return nullptr;
        if (parent)
            *parent = it->second.second;
        return it->second.first;
    }

private:
    void add(const desc::Component& o, const desc::Component* parent)
    {
        // try_emplace keeps the first object of a name in pre-order. The keys are views into the
        // components' names, so the index holds only while the window it was built from is
        // unchanged.
        m_objects.try_emplace(o.name, &o, parent);
        for (const desc::Component& child : o.children)
            add(child, &o);
    }

    std::unordered_map<std::string_view, std::pair<const desc::Component*, const desc::Component*>> m_objects;
};

// A control with bounds is one whose kind is known, is visual and has a Left setting; an unknown
// kind never counts.
bool hasBounds(const desc::Component& o)
{
    const desc::KindRow* kind = desc::findKind(o.kind);
    return kind && kind->visual() && kind->setting(SettingId::Left);
}

// The same rule as Commands::isControl, applied through the index: it needs a parent, so the
// window is never a control.
bool isControlIn(const ObjectsByName& objects, const std::string& name)
{
    const desc::Component* parent = nullptr;
    const desc::Component* o = objects.find(name, &parent);
    return o && parent && hasBounds(*o);
}

// `object` taken out of its parent in `in` and made the last child of `parent`.
void moveInTree(desc::Component& in, const std::string& object, const std::string& parent)
{
    const auto find = [](const auto& self, desc::Component& at, const std::string& name) -> desc::Component* {
        if (at.name == name)
            return &at;
        for (desc::Component& child : at.children)
            if (desc::Component* found = self(self, child, name))
                return found;
        return nullptr;
    };
    // The component that has `name` as a direct child, found depth first.
    const auto holderOf = [](const auto& self, desc::Component& at, const std::string& name) -> desc::Component* {
        for (desc::Component& child : at.children) {
            if (child.name == name)
                return &at;
            if (desc::Component* found = self(self, child, name))
                return found;
        }
        return nullptr;
    };
    // The window has no holder, so naming it leaves the tree as it was.
    desc::Component* from = holderOf(holderOf, in, object);
    if (!from)
        return;
    const auto it = std::find_if(from->children.begin(), from->children.end(),
                                 [&](const desc::Component& o) { return o.name == object; });
    // The child is taken out before the erase and appended after the other children, matching
    // moveObject with an empty `before`.
    desc::Component o = std::move(*it);
    from->children.erase(it);
    if (desc::Component* to = find(find, in, parent))
        to->children.push_back(std::move(o));
}

// A default StatedBounds for a name the index lacks.
StatedBounds boundsIn(const ObjectsByName& objects, const std::string& name)
{
    const desc::Component* o = objects.find(name);
    return o ? statedBounds(*o) : StatedBounds{};
}

}  // namespace

// For kind "TEdit", base "Edit"; with Edit6 and Edit36 in the window, and "Edit" itself skipped
// for having no digits, highest is 36 and the name is "Edit37". With "Edit37" in `taken` it is
// "Edit38". A kind without a leading T keeps its whole name as base.
std::string nextFreeName(const desc::Component& window, std::string_view kind, const std::vector<std::string>& taken)
{
    const std::string_view base = kind.starts_with('T') ? kind.substr(1) : kind;
    long long highest = 0;
    const auto count = [&](std::string_view name) {
        // At most 18 digits keeps std::stoll, and highest + 1, inside long long. A name such as
        // "EditBox1" fails the digit check below and is not counted.
        if (!name.starts_with(base) || name.size() == base.size() || name.size() - base.size() > 18)
            return;
        const std::string_view digits = name.substr(base.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return;
        highest = std::max(highest, std::stoll(std::string(digits)));
    };
    // A std::function, so that the lambda can call itself for each child.
    const std::function<void(const desc::Component&)> walk = [&](const desc::Component& o) {
        count(o.name);
        for (const desc::Component& child : o.children)
            walk(child);
    };
    walk(window);
    for (const std::string& name : taken)
        count(name);
    return std::string(base) + std::to_string(highest + 1);
}

// Only an Integer value counts; a setting with another kind of value falls back to the table's
// number as an absent one does. Both are narrowed to int.
int statedInteger(const desc::Component& o, SettingId id)
{
    const desc::Setting* s = o.setting(desc::settingPath(id));
    return s && s->value.kind == desc::ValueKind::Integer ? int(s->value.integer)
                                                          : int(desc::settingRow(id).fallback.number);
}

// Each of the four parts is read through its member pointer in kBoundsSettings.
StatedBounds statedBounds(const desc::Component& o)
{
    StatedBounds b;
    for (const auto& [id, part] : kBoundsSettings)
        b.*part = statedInteger(o, id);
    return b;
}

Commands::Commands(EditSession& session, const Selection& selection)
    : m_session(session)
    , m_selection(selection)
{
}

// Walks the window with findObject on each call; commands over a whole selection use ObjectsByName
// instead.
bool Commands::isControl(const std::string& name) const
{
    const desc::Component* window = m_session.window();
    const desc::Component* parent = nullptr;
    const desc::Component* o = window ? findObject(*window, name, &parent) : nullptr;
    return o && parent && hasBounds(*o);
}

StatedBounds Commands::boundsOf(const std::string& name) const
{
    const desc::Component* window = m_session.window();
    const desc::Component* o = window ? findObject(*window, name) : nullptr;
    return o ? statedBounds(*o) : StatedBounds{};
}

// Names the window lacks are skipped, so the result may be shorter than `names`.
BoundsByName Commands::boundsOf(const std::vector<std::string>& names) const
{
    const ObjectsByName objects(m_session.window());
    BoundsByName bounds;
    for (const std::string& name : names)
        if (const desc::Component* o = objects.find(name))
            bounds.emplace_back(name, statedBounds(*o));
    return bounds;
}

// Only the parts that differ become settings. From (10, 20, 80, 25) to (18, 20, 80, 25) gives one
// SettingEdit, for Left. Where nothing differs there is no step, make returns NoChange, and since
// the edit is live and not committed, the shown controls are put back to `before`.
EditSession::Outcome Commands::setBounds(const BoundsByName& bounds)
{
    EditSession::Edit edit;
    edit.live = true;
    const ObjectsByName objects(m_session.window());
    std::vector<desc::SettingEdit> settings;
    for (const auto& [name, to] : bounds) {
        // Read from the index built before this edit, so `before` holds what the description
        // states, which is what undo and a refusal put back.
        const StatedBounds from = boundsIn(objects, name);
        edit.before.emplace_back(name, from);
        edit.after.emplace_back(name, to);
        for (const auto& [id, part] : kBoundsSettings)
            if (from.*part != to.*part)
                settings.push_back({name, pathOf(id), desc::spelled(integer(to.*part))});
    }
    // One step for them all, so that the file is read once however many controls move.
    if (!settings.empty())
        edit.steps.push_back([settings = std::move(settings)](const std::string& text, const std::string& file,
                                                              const desc::Component& window) {
            return desc::setSettings(text, file, window, settings);
        });
    return m_session.make(std::move(edit));
}

// Names that are not controls, including the window, are skipped. A control already in `parent`
// only has its changed bounds written in place; any other is moved, with the changed bounds given
// to it in its new parent.
EditSession::Outcome Commands::moveInto(const std::string& parent, const BoundsByName& bounds)
{
    if (!m_session.followDisk())
        return EditSession::Outcome::Refused;
    const ObjectsByName objects(m_session.window());
    struct Move {
        std::string name;
        std::vector<desc::MovedSetting> settings;
    };
    std::vector<Move> moves;
    std::vector<desc::SettingEdit> inPlace;
    for (const auto& [name, to] : bounds) {
        const desc::Component* from = nullptr;
        const desc::Component* o = objects.find(name, &from);
        if (!o || !from || !hasBounds(*o))
            continue;
        const StatedBounds was = statedBounds(*o);
        Move move{name, {}};
        for (const auto& [id, part] : kBoundsSettings)
            if (was.*part != to.*part)
                move.settings.push_back({pathOf(id), desc::spelled(integer(to.*part))});
        if (from->name != parent)
            moves.push_back(std::move(move));
        else
            for (const desc::MovedSetting& s : move.settings)
                inPlace.push_back({name, s.path, s.value});
    }
    if (moves.empty() && inPlace.empty())
        return EditSession::Outcome::NoChange;
    // The step captures copies, since make runs it after this call has built it.
    return m_session.make(editOf([parent, moves = std::move(moves), inPlace = std::move(inPlace)](
                                     const std::string& text, const std::string& file, const desc::Component& window) {
        // Each move on the text the one before left, with the window as it left it, for the
        // next one to find where its object stands now.
        desc::Component moved = window;
        std::string now(text);
        std::vector<desc::Splice> done;
        // Each set of splices is applied to the current text and composed into `done`, so the step
        // returns one set of splices against the text it was given, which is what make applies.
        const auto take = [&](const std::vector<desc::Splice>& splices) {
            std::string next = desc::apply(now, splices);
            done = desc::compose(done, splices);
            now = std::move(next);
        };
        for (const Move& m : moves) {
            // An empty `before` makes it the last child of `parent`, as moveInTree makes it in the
            // copy.
            take(desc::moveObject(now, file, moved, m.name, parent, {}, m.settings));
            moveInTree(moved, m.name, parent);
        }
        // In-place settings come after every move, on the moved text and tree.
        if (!inPlace.empty())
            take(desc::setSettings(now, file, moved, inPlace));
        return done;
    }));
}

// When followDisk fails, it has already said why, so nothing more is said here. Only controls are
// changed: the window and components without bounds are left out.
template <class Change>
void Commands::changeSelected(const Change& change)
{
    // From what the files say now, which another save may have changed.
    if (!m_session.followDisk())
        return;
    const ObjectsByName objects(m_session.window());
    BoundsByName bounds;
    for (const std::string& name : m_selection.names()) {
        if (!isControlIn(objects, name))
            continue;
        StatedBounds b = boundsIn(objects, name);
        change(b);
        bounds.emplace_back(name, b);
    }
    // With no control selected there is no edit at all, and the session's message is left as it
    // was.
    if (!bounds.empty())
        setBounds(bounds);
}

void Commands::moveSelection(int dx, int dy)
{
    changeSelected([&](StatedBounds& b) {
        b.left += dx;
        b.top += dy;
    });
}

// Sizes stop at 0: a width of 5 with dw -10 becomes 0.
void Commands::resizeSelection(int dw, int dh)
{
    changeSelected([&](StatedBounds& b) {
        b.width = std::max(0, b.width + dw);
        b.height = std::max(0, b.height + dh);
    });
}

// A bounds setting of a control with an integer value becomes a live setBounds, recorded as a drag
// is. Left set to 40 for a control at (10, 20, 80, 25) gives (40, 20, 80, 25), and only Left is
// written. A path with no id matches no bounds setting.
EditSession::Outcome Commands::setSetting(const std::string& object, const std::string& path, const desc::Value& value)
{
    const std::optional<SettingId> id = desc::settingId(path);
    const auto bound = std::find_if(std::begin(kBoundsSettings), std::end(kBoundsSettings),
                                    [&](const auto& b) { return id == b.first; });
    if (bound != std::end(kBoundsSettings) && isControl(object) && value.kind == desc::ValueKind::Integer) {
        StatedBounds b = boundsOf(object);
        // The 64-bit value is narrowed to int.
        b.*(bound->second) = int(value.integer);
        return setBounds({{object, b}});
    }
    return m_session.make(editOf(settingTo(object, path, value)));
}

EditSession::Outcome Commands::removeSetting(const std::string& object, const std::string& path)
{
    // The window's files are copied now, for the refusal message the step may build.
    return m_session.make(editOf([object, path, files = m_session.files()](const std::string& text, const std::string& file,
                                                                          const desc::Component& window) {
        std::vector<desc::Splice> splices = desc::removeSetting(text, file, window, object, path);
        // No edit here, yet the window has the setting: another of its files gives it, and the
        // field the person emptied would otherwise say what the window no longer shows.
        const desc::Component* o = splices.empty() ? findObject(window, object) : nullptr;
        if (const desc::Setting* s = o ? o->setting(path) : nullptr)
            throw desc::EditRefused(
                notRemovableHere(files, file, s->pos.file ? *s->pos.file : std::string(), object, path, desc::spelled(s->value)));
        return splices;
    }));
}

// A selection that includes the window is refused whole, so none of the other selected components
// is removed either.
EditSession::Outcome Commands::removeSelection()
{
    const desc::Component* window = m_session.window();
    const std::vector<std::string>& names = m_selection.names();
    if (window && std::find(names.begin(), names.end(), window->name) != names.end())
        return m_session.refuse("The window itself cannot be removed.");
    if (names.empty())
        return EditSession::Outcome::NoChange;
    // One step for them all, as for a move.
    return m_session.make(editOf([names](const std::string& text, const std::string& file, const desc::Component& w) {
        return desc::removeObjects(text, file, w, names);
    }));
}

// An unknown kind, a form kind, or no window at all is refused and gives an empty name.
std::string Commands::addControl(std::string_view kind, const std::string& parent, const StatedBounds& bounds)
{
    const desc::KindRow* row = desc::findKind(kind);
    const desc::Component* window = m_session.window();
    if (!row || row->isForm() || !window) {
        m_session.refuse("There is no kind " + std::string(kind) + " to add.");
        return {};
    }
    const std::string name = nextFreeName(*window, kind);
    desc::Component added;
    added.name = name;
    added.kind = std::string(kind);
    // All four bounds settings are written, and only where the kind has a Left setting.
    if (row->setting(desc::settingPath(SettingId::Left))) {
        for (const auto& [id, part] : kBoundsSettings) {
            desc::Setting s;
            s.path = pathOf(id);
            s.value = integer(bounds.*part);
            added.settings.push_back(std::move(s));
        }
    }
    // The kind's named setting shows the new name: a one-item list for a StringList setting, plain
    // text otherwise. For "Button3" that is "Button3".
    if (row->named) {
        desc::Setting s;
        s.path = pathOf(*row->named);
        s.value.kind = row->setting(*row->named)->type == desc::Type::StringList ? desc::ValueKind::StringList
                                                                                   : desc::ValueKind::String;
        if (s.value.kind == desc::ValueKind::StringList)
            s.value.items = {name};
        else
            s.value.text = name;
        added.settings.push_back(std::move(s));
    }
    // `parent` and `added` are copied into the step, which make runs later.
    const auto add = [parent, added](const std::string& text, const std::string& file, const desc::Component& w) {
        return desc::addObject(text, file, w, parent, added);
    };
    // Only a refusal gives an empty name; NoChange still returns it.
    if (m_session.make(editOf(add)) == EditSession::Outcome::Refused)
        return {};
    return name;
}

std::vector<std::string> Commands::tabOrderOf(const std::string& parent) const
{
    const desc::Component* window = m_session.window();
    const desc::Component* p = window ? findObject(*window, parent) : nullptr;
    if (!p)
        return {};
    // The description library's own rule, which the window's keyboard follows.
    std::vector<const desc::Component*> ordered;
    // entries[i] and ordered[i] are the same child, so each index desc::tabOrder returns names its
    // child.
    std::vector<desc::TabEntry> entries;
    for (const desc::Component& child : p->children) {
        const desc::KindRow* kind = desc::findKind(child.kind);
        if (!kind || !kind->setting(SettingId::TabOrder))
            continue;
        ordered.push_back(&child);
        desc::TabEntry entry;
        entry.tabOrder = statedInteger(child, SettingId::TabOrder);
        entries.push_back(entry);
    }
    std::vector<std::string> names;
    for (const std::size_t i : desc::tabOrder(entries).order)
        names.push_back(ordered[i]->name);
    return names;
}

// Names in `first` that are not in the tab order now, and repeats of one, are dropped. With now
// [A, B, C] and first [C, X, C], the order is [C, A, B], and TabOrders 0, 1 and 2 are written.
// With first [A] the order equals now, and nothing is written.
EditSession::Outcome Commands::setTabOrder(const std::string& parent, const std::vector<std::string>& first)
{
    if (!m_session.followDisk())
        return EditSession::Outcome::Refused;
    const std::vector<std::string> now = tabOrderOf(parent);
    std::vector<std::string> order;
    for (const std::string& name : first)
        if (std::find(now.begin(), now.end(), name) != now.end() && std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    for (const std::string& name : now)
        if (std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    if (order == now)
        return EditSession::Outcome::NoChange;
    // Each of them written, so that none falls back behind the others for having no TabOrder.
    std::vector<desc::SettingEdit> settings;
    for (std::size_t i = 0; i < order.size(); ++i)
        settings.push_back({order[i], pathOf(SettingId::TabOrder), desc::spelled(integer(std::int64_t(i)))});
    return m_session.make(editOf([settings = std::move(settings)](const std::string& text, const std::string& file,
                                                                 const desc::Component& window) {
        return desc::setSettings(text, file, window, settings);
    }));
}

// A text that does not read as components is refused with the reader's own message, and nothing is
// added.
std::vector<std::string> Commands::paste(std::string_view text, int grid)
{
    if (!m_session.followDisk())
        return {};
    std::vector<desc::Component> pasted;
    try {
        pasted = readClipboard(text);
    } catch (const desc::EditRefused& e) {
        m_session.refuse(e.what());
        return {};
    }
    // followDisk returns false where there is no window, so the window here is never null.
    const desc::Component& window = *m_session.window();
    const desc::Component* parent = nullptr;
    // A selected top-level control has the window as its parent. Selecting the window, which has
    // no parent, falls back to the window too.
    if (m_selection.empty() || !findObject(window, m_selection.names().front(), &parent) || !parent)
        parent = &window;
    // `taken` grows as renamePasted goes, so two pasted components of one kind get different
    // numbers.
    const std::vector<std::string> names
        = renamePasted(pasted, [&window](std::string_view kind, const std::vector<std::string>& taken) {
              return nextFreeName(window, kind, taken);
          });
    offsetPasted(pasted, *parent, grid);
    const auto add = [into = parent->name, pasted = std::move(pasted)](const std::string& text, const std::string& file,
                                                                       const desc::Component& w) {
        return desc::addObjects(text, file, w, into, pasted);
    };
    // Anything but Committed, NoChange included, gives no names, unlike addControl.
    if (m_session.make(editOf(add)) != EditSession::Outcome::Committed)
        return {};
    return names;
}

EditSession::Outcome Commands::moveObject(const std::string& object, const std::string& parent, const std::string& before,
                                          std::vector<desc::MovedSetting> settings)
{
    return m_session.make(editOf([object, parent, before, settings = std::move(settings)](
                                     const std::string& text, const std::string& file, const desc::Component& w) {
        return desc::moveObject(text, file, w, object, parent, before, settings);
    }));
}

// The window itself, or a name the window lacks, gives NoChange.
EditSession::Outcome Commands::moveAmongSiblings(const std::string& object, Selection::Direction direction)
{
    const desc::Component* window = m_session.window();
    const desc::Component* parent = nullptr;
    if (!window || !findObject(*window, object, &parent) || !parent)
        return EditSession::Outcome::NoChange;
    const std::vector<desc::Component>& siblings = parent->children;
    const auto at = std::size_t(std::find_if(siblings.begin(), siblings.end(), [&](const desc::Component& o) {
                                    return o.name == object;
                                }) - siblings.begin());
    const bool forward = direction == Selection::Direction::Forward;
    if (forward ? at + 1 == siblings.size() : at == 0)
        return EditSession::Outcome::NoChange;
    // Before the sibling after the next, or last; before the one before it.
    const std::string before = !forward ? siblings[at - 1].name : at + 2 < siblings.size() ? siblings[at + 2].name : std::string();
    return moveObject(object, parent->name, before);
}

}  // namespace formview
