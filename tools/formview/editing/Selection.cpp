#include "Selection.h"

#include <algorithm>
#include <cstddef>

namespace {

const desc::Object* findChild(const desc::Object& in, std::string_view name, const desc::Object** parent)
{
    for (const desc::Object& child : in.children) {
        if (child.name == name) {
            if (parent)
                *parent = &in;
            return &child;
        }
        if (const desc::Object* found = findChild(child, name, parent))
            return found;
    }
    return nullptr;
}

}  // namespace

const desc::Object* findObject(const desc::Object& window, std::string_view name, const desc::Object** parent)
{
    if (parent)
        *parent = nullptr;
    if (name == window.name)
        return &window;
    return findChild(window, name, parent);
}

bool Selection::select(std::vector<std::string> names)
{
    if (names == m_names)
        return false;
    m_names = std::move(names);
    return true;
}

bool Selection::toggle(const std::string& name)
{
    std::vector<std::string> names = m_names;
    if (const auto at = std::find(names.begin(), names.end(), name); at != names.end())
        names.erase(at);
    else
        names.push_back(name);
    return select(std::move(names));
}

bool Selection::selectParent(const desc::Object* window)
{
    if (!window || m_names.empty())
        return false;
    const desc::Object* parent = nullptr;
    if (!findObject(*window, m_names.front(), &parent) || !parent)
        return false;
    return select({parent->name});
}

bool Selection::selectNext(const desc::Object* window, Direction direction)
{
    if (!window || window->children.empty())
        return false;
    const bool forward = direction == Direction::Forward;
    const auto& parts = window->children;
    const std::string current = m_names.empty() ? std::string() : m_names.back();
    const auto at = std::find_if(parts.begin(), parts.end(), [&](const desc::Object& o) { return o.name == current; });
    std::ptrdiff_t i = at == parts.end() ? (forward ? -1 : 0) : at - parts.begin();
    const auto n = std::ptrdiff_t(parts.size());
    i = ((forward ? i + 1 : i - 1) % n + n) % n;
    return select({parts[std::size_t(i)].name});
}

bool Selection::keepWhatRemains(const desc::Object* window)
{
    std::vector<std::string> kept;
    for (const std::string& name : m_names)
        if (window && findObject(*window, name))
            kept.push_back(name);
    return select(std::move(kept));
}
