/*
 * Maps a read description onto the blocks that edits splice into. A BlockNode points at an object,
 * change or insertion, and blockOf turns one into a Block with settings and nested blocks together
 * in text order. written and WrittenObjects both give the root-first chain of blocks to the first
 * object of a name in the same depth-first order, the latter by indexing the tree once. lineage
 * and changeChain follow a name through a window and then through a layer's changes. Returned
 * pointers refer into the Document.
 */
#include "Blocks.h"
#include "Error.h"
#include "Splice.h"

#include <algorithm>
#include <type_traits>

namespace desc {

namespace {

// Leaves in path the blocks from node down to the first object named name; only objects are
// matched by name, and a change's settings are never searched.
bool find(const BlockNode& node, std::string_view name, std::vector<BlockNode>& path)
{
    path.push_back(node);
    const auto any = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& n) { return find(&n, name, path); });
    };
    bool found = false;
    if (const auto* o = std::get_if<const Component*>(&node))
        found = (*o)->name == name || any((*o)->children);
    else if (const auto* c = std::get_if<const Change*>(&node))
        found = any((*c)->changes) || any((*c)->insertions) || any((*c)->appended);
    else
        found = any(std::get<const Insertion*>(node)->objects);
    // A branch without the name takes its node off again, so a failed search leaves path as it
    // was.
    if (!found)
        path.pop_back();
    return found;
}

}  // namespace

std::size_t startOf(const BlockNode& node)
{
    return std::visit([](const auto* n) { return n->pos.offset; }, node);
}

Block blockOf(const BlockNode& node, std::size_t depth)
{
    Block b;
    b.depth = static_cast<int>(depth);
    const auto head = [&](const auto& n) {
        b.notes = &n.notes;
        b.begin = n.pos.offset;
        b.open = n.open.offset;
        b.close = n.close.offset;
    };
    const auto add = [&](const auto& list) {
        for (const auto& n : list) {
            BodyEntry entry{n.pos.offset, n.end.offset, n.end.offset, nullptr, &n.notes};
            // The tail reaches past any comment of the entry's own that is not before it, such as
            // one after its ';' on the same line.
            for (const Comment& c : n.notes.comments)
                if (c.place != Comment::Place::Before)
                    entry.tail = std::max(entry.tail, c.end.offset);
            // Only a setting's entry points at it; nested blocks leave it null, which is how set
            // and shapeOf tell them apart.
            if constexpr (std::is_same_v<std::decay_t<decltype(n)>, Setting>)
                entry.setting = &n;
            b.entries.push_back(entry);
        }
    };
    if (const auto* o = std::get_if<const Component*>(&node)) {
        head(**o);
        add((*o)->settings);
        add((*o)->children);
    } else if (const auto* c = std::get_if<const Change*>(&node)) {
        head(**c);
        add((*c)->settings);
        add((*c)->changes);
        add((*c)->insertions);
        add((*c)->appended);
    } else {
        head(*std::get<const Insertion*>(node));
        b.insertion = true;
        add(std::get<const Insertion*>(node)->objects);
    }
    // Settings and nested blocks come from separate lists, so sorting by start restores the text's
    // order, which indexOf relies on.
    std::sort(b.entries.begin(), b.entries.end(), [](const BodyEntry& x, const BodyEntry& y) { return x.begin < y.begin; });
    return b;
}

std::size_t indexOf(const Block& block, std::size_t begin)
{
    // The entries are in the order of the text.
    const auto at = std::lower_bound(block.entries.begin(), block.entries.end(), begin,
                                     [](const BodyEntry& e, std::size_t b) { return e.begin < b; });
    // The entry starting at begin, or else the first after it; entries.size() when begin lies past
    // them all.
    return std::size_t(at - block.entries.begin());
}

bool hasComment(const Notes& notes, std::initializer_list<Comment::Place> places)
{
    return std::any_of(notes.comments.begin(), notes.comments.end(), [&](const Comment& c) {
        return std::find(places.begin(), places.end(), c.place) != places.end();
    });
}

BlockShape shapeOf(const Block& block, std::size_t skip, std::size_t added)
{
    using P = Comment::Place;
    // Only the block's own comments between its first word and '}' mark it commented; those before
    // it or after its '}' lie outside.
    BlockShape shape{.depth = block.depth,
                     .insertion = block.insertion,
                     .commented = hasComment(*block.notes, {P::Inside, P::After, P::BeforeClose}),
                     .plainSettings = added};
    for (std::size_t i = 0; i < block.entries.size(); ++i) {
        const BodyEntry& entry = block.entries[i];
        // The skipped entry, kNone for none, is being taken out, and added plain settings are
        // being put in; a comment before the skipped one still counts as more.
        if (i == skip)
            shape.more = shape.more || hasComment(*entry.notes, {P::Before});
        else if (entry.setting && entry.notes->comments.empty())
            ++shape.plainSettings;
        else
            shape.more = true;
    }
    return shape;
}

std::vector<BlockNode> written(const Document& doc, std::string_view name)
{
    std::vector<BlockNode> path;
    find(doc.isLayer ? BlockNode(&doc.layer) : BlockNode(&doc.window), name, path);
    return path;
}

WrittenObjects::WrittenObjects(const Document& doc)
{
    // The root's parent is -1, which ends the walk up in find.
    add(doc.isLayer ? BlockNode(&doc.layer) : BlockNode(&doc.window), static_cast<std::size_t>(-1));
}

void WrittenObjects::add(const BlockNode& node, std::size_t parent)
{
    const std::size_t at = m_nodes.size();
    m_nodes.emplace_back(node, parent);
    const auto each = [&](const auto& list) {
        for (const auto& n : list)
            add(&n, at);
    };
    // In the order find() looks, so that the first of a name is the one it would find.
    if (const auto* o = std::get_if<const Component*>(&node)) {
        // try_emplace keeps the first index of a name, so a later object of that name never
        // replaces it.
        m_objects.try_emplace((*o)->name, at);
        each((*o)->children);
    } else if (const auto* c = std::get_if<const Change*>(&node)) {
        each((*c)->changes);
        each((*c)->insertions);
        each((*c)->appended);
    } else {
        each(std::get<const Insertion*>(node)->objects);
    }
}

std::vector<BlockNode> WrittenObjects::find(std::string_view name) const
{
    const auto it = m_objects.find(name);
    if (it == m_objects.end())
        return {};
    std::vector<BlockNode> path;
    // Walks parent indexes up to the root and reverses them into the root-first path written()
    // would give.
    for (std::size_t at = it->second; at != static_cast<std::size_t>(-1); at = m_nodes[at].second)
        path.push_back(m_nodes[at].first);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<const Component*> lineage(const Component& root, std::string_view name)
{
    if (root.name == name)
        return {&root};
    for (const Component& child : root.children)
        if (auto below = lineage(child, name); !below.empty()) {
            below.insert(below.begin(), &root);
            return below;
        }
    return {};
}

std::vector<BlockNode> changeChain(const Change& layer, const std::vector<const Component*>& chain)
{
    const Change* at = &layer;
    // chain must hold at least the window, whose name the layer's target must match or the edit is
    // refused.
    if (at->target != chain[0]->name)
        throw EditRefused("the layer changes " + quoted(at->target) + ", but the window is " + quoted(chain[0]->name));
    std::vector<BlockNode> nodes{at};
    for (std::size_t i = 1; i < chain.size() && at; ++i) {
        const Change* next = nullptr;
        // Takes the last change targeting the next object; the walk stops at the first missing
        // one, so for window, panel, button with changes only to window and panel, two nodes come
        // back.
        for (const Change& c : at->changes)
            if (c.target == chain[i]->name)
                next = &c;
        if ((at = next))
            nodes.push_back(at);
    }
    return nodes;
}

}  // namespace desc
