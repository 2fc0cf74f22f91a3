/*
 * Looks up components of a window description by name and keeps the designer's selection as a list
 * of names, each change reporting whether the list changed. Every change builds a new list and
 * passes it through select, which stores it only when it differs from the current one. findObject
 * checks the window's own name and then searches its children depth first.
 */
#include "Selection.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

namespace formview {

namespace {

// Depth first, so of two components with the same name the first in nesting order wins, and the
// parent is set only at the match.
const desc::Component* findChild(const desc::Component& in, std::string_view name, const desc::Component** parent)
{
    for (const desc::Component& child : in.children) {
        if (child.name == name) {
            if (parent)
                *parent = &in;
            return &child;
        }
        if (const desc::Component* found = findChild(child, name, parent))
            return found;
    }
    return nullptr;
}

}  // namespace

const desc::Component* findObject(const desc::Component& window, std::string_view name, const desc::Component** parent)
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
    // Only the first copy of the name is erased.
    if (const auto at = std::find(names.begin(), names.end(), name); at != names.end())
        names.erase(at);
    else
        names.push_back(name);
    return select(std::move(names));
}

bool Selection::selectParent(const desc::Component* window)
{
    if (!window || m_names.empty())
        return false;
    const desc::Component* parent = nullptr;
    // Fails both when the first name is gone and when it names the window, whose parent is null.
    if (!findObject(*window, m_names.front(), &parent) || !parent)
        return false;
    return select({parent->name});
}

bool Selection::selectNext(const desc::Component* window, Direction direction)
{
    if (!window || window->children.empty())
        return false;
    const bool forward = direction == Direction::Forward;
    // Depth first, as the text nests them: a container's children come right after it.
    std::vector<const desc::Component*> parts;
    const auto add = [&](const auto& self, const desc::Component& o) -> void {
        for (const desc::Component& child : o.children) {
            parts.push_back(&child);
            self(self, child);
        }
    };
    add(add, *window);
    const std::string current = m_names.empty() ? std::string() : m_names.back();
    const auto at = std::find_if(parts.begin(), parts.end(), [&](const desc::Component* o) { return o->name == current; });
    // When nothing is found, forward starts at -1 so the step lands on 0, and backward starts at 0
    // so it lands on n-1.
    std::ptrdiff_t i = at == parts.end() ? (forward ? -1 : 0) : at - parts.begin();
    const auto n = std::ptrdiff_t(parts.size());
    // The remainder keeps the sign of i, so n is added before the second %; with n=3, backward
    // from 0 gives (-1%3+3)%3 = 2.
    i = ((forward ? i + 1 : i - 1) % n + n) % n;
    return select({parts[std::size_t(i)]->name});
}

bool Selection::keepWhatRemains(const desc::Component* window)
{
    // The window's names once, rather than a walk of it for each of a selection of all of it.
    std::unordered_set<std::string_view> names;
    const auto add = [&](const auto& self, const desc::Component& o) -> void {
        names.insert(o.name);
        for (const desc::Component& child : o.children)
            self(self, child);
    };
    if (window)
        add(add, *window);
    std::vector<std::string> kept;
    // Kept in selection order; a null window leaves the names set empty, so the selection empties.
    for (const std::string& name : m_names)
        if (names.count(name))
            kept.push_back(name);
    return select(std::move(kept));
}

}  // namespace formview
