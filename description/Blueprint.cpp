/*
 * Resolves a merged, validated window tree into a Blueprint of flat views and derives settings'
 * defaults from the kind table. resolve() lists every component depth first with its parent's
 * index, then resolves each setting through resolveSetting(). References are resolved by component
 * name and handlers are numbered by first use. The Resolved it returns owns the window, string
 * lists and picture bytes that the views point into. resolvedDefault() gives a row's default as
 * the run time takes it, and defaultValue() gives it as a description would write it.
 */
#include "Blueprint.h"

#include "Error.h"
#include "Picture.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <stdexcept>

namespace desc {

namespace {

// The member's position, for example "c" in {a, b, c} gives 2; a name outside the list means
// validation was skipped.
std::int64_t indexIn(std::span<const std::string_view> members, std::string_view name)
{
    const auto it = std::find(members.begin(), members.end(), name);
    if (it == members.end())
        throw std::logic_error("resolve() needs a validated description: no member " + std::string(name));
    return it - members.begin();
}

}  // namespace

std::optional<ResolvedSetting> resolveSetting(KindId kind, const Setting& s, const IndexOf& indexOf, std::vector<std::string_view>& lines)
{
    // A null row means the kind has no setting at this path; the caller decides whether that is an
    // error.
    const SettingRow* p = kindRow(kind).setting(s.path);
    if (!p)
        return std::nullopt;
    const auto id = &p->id;
    const Value& v = s.value;
    switch (p->type) {
    case Type::Integer:
        return ResolvedSetting(*id, v.integer);
    case Type::Boolean:
        return ResolvedSetting(*id, std::int64_t(v.boolean));
    case Type::String:
        return ResolvedSetting(*id, std::string_view(v.text));
    case Type::StringList:
        // The span views `lines`, whose entries view the value's items, so both must outlive the
        // step.
        lines.assign(v.items.begin(), v.items.end());
        return ResolvedSetting(*id, std::span<const std::string_view>(lines));
    case Type::Color:
        // An integer colour is kept as it is; a name goes through its index in namedColors() to
        // its stored value.
        if (v.kind == ValueKind::Integer)
            return ResolvedSetting(*id, v.integer);
        return ResolvedSetting(*id, namedColor(NamedColor(indexIn(namedColors(), v.text))));
    case Type::Enum:
        return ResolvedSetting(*id, indexIn(p->members, v.text));
    case Type::Set: {
        std::int64_t bits = 0;
        // Each member sets the bit at its index: with members {x, y, z}, the items {x, z} give
        // 0b101, which is 5.
        for (const auto& member : v.items)
            bits |= std::int64_t(1) << indexIn(p->members, member);
        return ResolvedSetting(*id, bits);
    }
    case Type::Reference:
    case Type::Event:
        return ResolvedSetting(*id, indexOf(v));
    }
    return std::nullopt;
}

Resolved resolve(Component window)
{
    Resolved r;
    // The window is moved to the heap first, so names and texts viewed from it stay put when
    // Resolved itself is moved.
    r.m_window = std::make_unique<const Component>(std::move(window));
    const Component& w = *r.m_window;

    // Every component of the tree, depth first in creation order, with the index of its parent.
    std::vector<std::pair<const Component*, std::int32_t>> parts;
    // A component gets its index before its children are visited, so they record it as their
    // parent: a window holding A, which holds B, gives A index 0 with parent -1, and B index 1
    // with parent 0.
    const auto collect = [&](const auto& self, const Component& o, std::int32_t parent) -> void {
        for (const auto& child : o.children) {
            const auto index = static_cast<std::int32_t>(parts.size());
            parts.emplace_back(&child, parent);
            self(self, child, index);
        }
    };
    collect(collect, w, ResolvedComponent::kWindowParent);

    // emplace keeps the first index where two components share a name.
    std::map<std::string_view, std::int64_t> components;
    for (std::size_t i = 0; i < parts.size(); ++i)
        components.emplace(parts[i].first->name, std::int64_t(i));
    std::map<std::string_view, std::int64_t> handlers;
    const IndexOf indexOf = [&](const Value& v) -> std::int64_t {
        if (v.kind == ValueKind::Reference) {
            const auto it = components.find(v.text);
            if (it == components.end())
                throw std::logic_error("resolve() needs a validated description: no component " + v.text);
            return it->second;
        }
        // A handler named again reuses the index it got when first seen; only a new name grows
        // m_handlers.
        const auto [it, fresh] = handlers.emplace(v.text, std::int64_t(r.m_handlers.size()));
        if (fresh)
            r.m_handlers.push_back(v.text);
        return it->second;
    };

    // Sized first: each list of steps and lines stays where it is once views point into it.
    std::size_t lists = w.settings.size();
    for (const auto& part : parts)
        lists += part.first->settings.size();
    r.m_lines.resize(lists);
    // Slot 0 holds the window's steps, and slot i + 1 holds those of part i.
    r.m_settings.resize(parts.size() + 1);
    std::size_t nextLines = 0;
    const auto resolveAll = [&](KindId kind, const Component& o, std::vector<ResolvedSetting>& steps) {
        steps.reserve(o.settings.size());
        for (const auto& s : o.settings) {
            // Every setting takes its own lines slot, list or not, so nextLines advances exactly
            // as often as `lists` counted.
            auto step = resolveSetting(kind, s, indexOf, r.m_lines[nextLines++]);
            if (!step)
                throw std::logic_error("resolve() needs a validated description: " + o.kind + " has no " + s.path);
            // What the program shows is the picture's bytes, not the name of its file.
            if (step->setting == SettingId::Picture && !s.value.text.empty()) {
                PictureRead read = readPicture(s.value);
                if (!read.bytes)
                    throw DescriptionError({s.value.pos, quoted(s.path) + " of " + quoted(o.name) + ": " + read.fault});
                // The bytes go into the deque, which keeps earlier elements in place, and the step
                // is replaced by a view of them.
                step = ResolvedSetting(step->setting, std::string_view(r.m_pictures.emplace_back(std::move(*read.bytes))));
            }
            steps.push_back(*step);
        }
    };
    resolveAll(KindId::TForm, w, r.m_settings[0]);
    r.m_components.reserve(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Component& part = *parts[i].first;
        const auto kind = kindId(part.kind);
        // Only the window may be a TForm; a part of that kind, or of an unknown kind, was not
        // validated.
        if (!kind || *kind == KindId::TForm)
            throw std::logic_error("resolve() needs a validated description: no kind " + part.kind);
        resolveAll(*kind, part, r.m_settings[i + 1]);
        r.m_components.push_back({*kind, part.name, r.m_settings[i + 1], parts[i].second});
    }
    // Made last, once every vector it views has reached its final size.
    r.m_blueprint = {w.name, r.m_settings[0], r.m_components, r.m_handlers};
    return r;
}

std::optional<ResolvedSetting> resolvedDefault(const SettingRow& p)
{
    const Default& d = p.fallback;
    switch (p.type) {
    case Type::String:
        return ResolvedSetting(p.id, d.text);
    case Type::StringList:
        // The table keeps the one line; the step's lines are a view of it.
        return ResolvedSetting(p.id, std::span<const std::string_view>(&d.text, d.text.empty() ? 0 : 1));
    case Type::Reference:
    case Type::Event:
        return std::nullopt;
    case Type::Integer:
    case Type::Boolean:
    case Type::Color:
    case Type::Enum:
    case Type::Set:
        break;
    }
    // Every numeric type keeps its default in d.number.
    return ResolvedSetting(p.id, d.number);
}

ResolvedSetting resolvedDefault(KindId kind, SettingId setting)
{
    const SettingRow* p = kindRow(kind).setting(setting);
    // A missing row and a reference or event default both end in the logic_error.
    const auto step = p ? resolvedDefault(*p) : std::nullopt;
    if (!step)
        throw std::logic_error(std::string(kindName(kind)) + " has no default of " + std::string(settingPath(setting)));
    return *step;
}

Value defaultValue(const SettingRow& p)
{
    const Default& d = p.fallback;
    Value v;
    switch (p.type) {
    case Type::Integer: v.kind = ValueKind::Integer, v.integer = d.number; break;
    case Type::Boolean: v.kind = ValueKind::Boolean, v.boolean = d.number != 0; break;
    case Type::String: v.kind = ValueKind::String, v.text = d.text; break;
    case Type::StringList:
        v.kind = ValueKind::StringList;
        if (!d.text.empty())
            v.items.emplace_back(d.text);
        break;
    case Type::Color:
        // A named default is written as its name; any other colour is written as its number.
        if (isNamedColor(d.number))
            v.kind = ValueKind::Identifier, v.text = namedColors()[std::size_t(colorName(d.number))];
        else
            v.kind = ValueKind::Integer, v.integer = d.number;
        break;
    case Type::Enum: v.kind = ValueKind::Identifier, v.text = p.members[std::size_t(d.number)]; break;
    case Type::Set:
        v.kind = ValueKind::Set;
        // The inverse of resolving a set: 5 with members {x, y, z} gives the items {x, z}.
        for (std::size_t i = 0; i < p.members.size(); ++i)
            if ((d.number >> i) & 1)
                v.items.emplace_back(p.members[i]);
        break;
    case Type::Reference: v.kind = ValueKind::Reference; break;
    case Type::Event: v.kind = ValueKind::Handler; break;
    }
    return v;
}

}  // namespace desc
