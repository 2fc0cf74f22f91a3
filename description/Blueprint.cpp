#include "Blueprint.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace desc {

namespace {

std::int64_t indexIn(std::span<const std::string_view> members, std::string_view name)
{
    const auto it = std::find(members.begin(), members.end(), name);
    if (it == members.end())
        throw std::logic_error("resolve() needs a validated description: no member " + std::string(name));
    return it - members.begin();
}

}  // namespace

std::optional<Step> resolveSetting(KindId kind, const Setting& s, const IndexOf& indexOf, std::vector<std::string_view>& lines)
{
    const SettingSpec* p = kindSpec(kind).property(s.path);
    if (!p)
        return std::nullopt;
    const auto id = &p->id;
    const Value& v = s.value;
    switch (p->type) {
    case Type::Integer:
        return Step(*id, v.integer);
    case Type::Boolean:
        return Step(*id, std::int64_t(v.boolean));
    case Type::String:
        return Step(*id, std::string_view(v.text));
    case Type::StringList:
        lines.assign(v.items.begin(), v.items.end());
        return Step(*id, std::span<const std::string_view>(lines));
    case Type::Color:
        if (v.kind == ValueKind::Integer)
            return Step(*id, v.integer);
        return Step(*id, namedColor(NamedColor(indexIn(namedColors(), v.text))));
    case Type::Enum:
        return Step(*id, indexIn(p->members, v.text));
    case Type::Set: {
        std::int64_t bits = 0;
        for (const auto& member : v.items)
            bits |= std::int64_t(1) << indexIn(p->members, member);
        return Step(*id, bits);
    }
    case Type::Reference:
    case Type::Event:
        return Step(*id, indexOf(v));
    }
    return std::nullopt;
}

Resolved resolve(Object window)
{
    Resolved r;
    r.m_window = std::make_unique<const Object>(std::move(window));
    const Object& w = *r.m_window;

    std::map<std::string_view, std::int64_t> components;
    for (std::size_t i = 0; i < w.children.size(); ++i)
        components.emplace(w.children[i].name, std::int64_t(i));
    std::map<std::string_view, std::int64_t> handlers;
    const IndexOf indexOf = [&](const Value& v) -> std::int64_t {
        if (v.kind == ValueKind::Reference) {
            const auto it = components.find(v.text);
            if (it == components.end())
                throw std::logic_error("resolve() needs a validated description: no component " + v.text);
            return it->second;
        }
        const auto [it, fresh] = handlers.emplace(v.text, std::int64_t(r.m_handlers.size()));
        if (fresh)
            r.m_handlers.push_back(v.text);
        return it->second;
    };

    // Sized first: each list of steps and lines stays where it is once views point into it.
    std::size_t lists = w.settings.size();
    for (const auto& child : w.children)
        lists += child.settings.size();
    r.m_lines.resize(lists);
    r.m_steps.resize(w.children.size() + 1);
    std::size_t nextLines = 0;
    const auto resolveAll = [&](KindId kind, const Object& o, std::vector<Step>& steps) {
        steps.reserve(o.settings.size());
        for (const auto& s : o.settings) {
            auto step = resolveSetting(kind, s, indexOf, r.m_lines[nextLines++]);
            if (!step)
                throw std::logic_error("resolve() needs a validated description: " + o.kind + " has no " + s.path);
            steps.push_back(*step);
        }
    };
    resolveAll(KindId::TForm, w, r.m_steps[0]);
    r.m_parts.reserve(w.children.size());
    for (std::size_t i = 0; i < w.children.size(); ++i) {
        const Object& child = w.children[i];
        const auto kind = kindId(child.kind);
        if (!kind || *kind == KindId::TForm)
            throw std::logic_error("resolve() needs a validated description: no kind " + child.kind);
        resolveAll(*kind, child, r.m_steps[i + 1]);
        r.m_parts.push_back({*kind, child.name, r.m_steps[i + 1]});
    }
    r.m_blueprint = {w.name, r.m_steps[0], r.m_parts, r.m_handlers};
    return r;
}

}  // namespace desc
