#include "Commands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace formview {

namespace {

using desc::SettingId;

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

EditSession::Step settingTo(std::string object, std::string path, desc::Value value)
{
    // Spelled within the edit, which says why a value that has no spelling is refused.
    return [object = std::move(object), path = std::move(path), value = std::move(value)](
               const std::string& text, const std::string& file, const desc::Component& window) {
        return desc::setSetting(text, file, window, object, path, desc::spelled(value));
    };
}

// Why `file` cannot take away a setting that another of the window's files gives.
std::string notRemovableHere(const std::string& file, const std::string& windowsFile, const std::string& object,
                             const std::string& path, const std::string& value)
{
    const std::string setting = object + "'s " + path + " (" + value + ")";
    if (file == windowsFile)
        return file + " does not set " + setting + ": a layer over it does, and only that layer can take it away.";
    return file + " cannot take away " + setting + ", which the window below it sets: a layer can give a setting "
           "another value, but not remove it.";
}

EditSession::Edit editOf(EditSession::Step step)
{
    EditSession::Edit edit;
    edit.steps.push_back(std::move(step));
    return edit;
}

}  // namespace

int statedInteger(const desc::Component& o, SettingId id)
{
    const desc::Setting* s = o.setting(desc::settingPath(id));
    return s && s->value.kind == desc::ValueKind::Integer ? int(s->value.integer)
                                                          : int(desc::settingRow(id).fallback.number);
}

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

bool Commands::isControl(const std::string& name) const
{
    const desc::Component* window = m_session.window();
    const desc::Component* parent = nullptr;
    const desc::Component* o = window ? findObject(*window, name, &parent) : nullptr;
    if (!o || !parent)
        return false;
    const desc::KindRow* kind = desc::findKind(o->kind);
    return kind && kind->visual();
}

StatedBounds Commands::boundsOf(const std::string& name) const
{
    const desc::Component* window = m_session.window();
    const desc::Component* o = window ? findObject(*window, name) : nullptr;
    return o ? statedBounds(*o) : StatedBounds{};
}

EditSession::Outcome Commands::setBounds(const BoundsByName& bounds)
{
    EditSession::Edit edit;
    edit.live = true;
    for (const auto& [name, to] : bounds) {
        const StatedBounds from = boundsOf(name);
        edit.before.emplace_back(name, from);
        edit.after.emplace_back(name, to);
        for (const auto& [id, part] : kBoundsSettings)
            if (from.*part != to.*part)
                edit.steps.push_back(settingTo(name, pathOf(id), integer(to.*part)));
    }
    return m_session.make(std::move(edit));
}

template <class Change>
void Commands::changeSelected(const Change& change)
{
    // From what the files say now, which another save may have changed.
    if (!m_session.followDisk())
        return;
    BoundsByName bounds;
    for (const std::string& name : m_selection.names()) {
        if (!isControl(name))
            continue;
        StatedBounds b = boundsOf(name);
        change(b);
        bounds.emplace_back(name, b);
    }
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

void Commands::resizeSelection(int dw, int dh)
{
    changeSelected([&](StatedBounds& b) {
        b.width = std::max(0, b.width + dw);
        b.height = std::max(0, b.height + dh);
    });
}

EditSession::Outcome Commands::setSetting(const std::string& object, const std::string& path, const desc::Value& value)
{
    const std::optional<SettingId> id = desc::settingId(path);
    const auto bound = std::find_if(std::begin(kBoundsSettings), std::end(kBoundsSettings),
                                    [&](const auto& b) { return id == b.first; });
    if (bound != std::end(kBoundsSettings) && isControl(object) && value.kind == desc::ValueKind::Integer) {
        StatedBounds b = boundsOf(object);
        b.*(bound->second) = int(value.integer);
        return setBounds({{object, b}});
    }
    return m_session.make(editOf(settingTo(object, path, value)));
}

EditSession::Outcome Commands::removeSetting(const std::string& object, const std::string& path)
{
    const std::string windowsFile = m_session.files().front();
    return m_session.make(editOf([object, path, windowsFile](const std::string& text, const std::string& file,
                                                             const desc::Component& window) {
        std::vector<desc::Splice> splices = desc::removeSetting(text, file, window, object, path);
        // No edit here, yet the window has the setting: another of its files gives it, and the
        // field the person emptied would otherwise say what the window no longer shows.
        const desc::Component* o = splices.empty() ? findObject(window, object) : nullptr;
        if (const desc::Setting* s = o ? o->setting(path) : nullptr)
            throw desc::EditRefused(notRemovableHere(file, windowsFile, object, path, desc::spelled(s->value)));
        return splices;
    }));
}

EditSession::Outcome Commands::removeSelection()
{
    EditSession::Edit edit;
    const desc::Component* window = m_session.window();
    for (const std::string& name : m_selection.names()) {
        if (window && name == window->name)
            return m_session.refuse("The window itself cannot be removed.");
        edit.steps.push_back([name](const std::string& text, const std::string& file, const desc::Component& w) {
            return desc::removeObject(text, file, w, name);
        });
    }
    if (edit.steps.empty())
        return EditSession::Outcome::NoChange;
    return m_session.make(std::move(edit));
}

std::string Commands::addControl(std::string_view kind, const std::string& parent, const StatedBounds& bounds)
{
    const desc::KindRow* row = desc::findKind(kind);
    const desc::Component* window = m_session.window();
    if (!row || row->isForm() || !window) {
        m_session.refuse("There is no kind " + std::string(kind) + " to add.");
        return {};
    }
    // The next free name, as a person numbers a kind's controls: Edit37 after Edit36.
    const std::string stem(kind.starts_with('T') ? kind.substr(1) : kind);
    std::string name;
    for (int n = 1;; ++n) {
        name = stem + std::to_string(n);
        if (!findObject(*window, name))
            break;
    }
    desc::Component added;
    added.name = name;
    added.kind = std::string(kind);
    if (row->setting(desc::settingPath(SettingId::Left))) {
        for (const auto& [id, part] : kBoundsSettings) {
            desc::Setting s;
            s.path = pathOf(id);
            s.value = integer(bounds.*part);
            added.settings.push_back(std::move(s));
        }
    }
    const auto add = [parent, added](const std::string& text, const std::string& file, const desc::Component& w) {
        return desc::addObject(text, file, w, parent, added);
    };
    if (m_session.make(editOf(add)) == EditSession::Outcome::Refused)
        return {};
    return name;
}

}  // namespace formview
