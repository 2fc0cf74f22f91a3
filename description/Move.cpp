/*
 * Works out the text edits, as a list of splices, that move an object to another parent or place
 * in a description file or a layer, and then applies any setting changes asked for. The text is
 * read twice. One Reading cuts out the object's block with the comments above it, and the splices
 * are applied. A second Reading of the new text puts those lines in through the new parent's
 * block, an existing insert block, or new change and insert blocks. A copy of the window tracks
 * the text: the object leaves it before the second reading and goes back at its new place before
 * setSettings, so each step sees the window as the current text gives it.
 */
#include "Move.h"
#include "BlockSplices.h"
#include "Blocks.h"
#include "Edit.h"
#include "Error.h"
#include "Layout.h"
#include "Reader.h"
#include "Spelling.h"
#include "TextLines.h"

#include <algorithm>

namespace desc {

namespace {

[[noreturn]] void refuse(std::string message)
{
    throw EditRefused(std::move(message));
}

Component* find(Component& root, std::string_view name)
{
    // The search is depth-first and preorder, and it returns the first object with the name, the
    // root included.
    if (root.name == name)
        return &root;
    for (Component& child : root.children)
        if (Component* found = find(child, name))
            return found;
    return nullptr;
}

// The window with `object` taken out of its parent's children, and the object.
Component takenOut(Component& window, std::string_view object, const std::vector<const Component*>& chain)
{
    // `chain` points into the caller's window, not into this copy, so the parent, its entry before
    // last, is found again by name. The chain must hold at least the window and the object.
    Component* parent = find(window, chain[chain.size() - 2]->name);
    const auto it = std::find_if(parent->children.begin(), parent->children.end(),
                                 [&](const Component& o) { return o.name == object; });
    Component moved = std::move(*it);
    parent->children.erase(it);
    return moved;
}

void putBack(Component& window, std::string_view parent, std::string_view before, Component moved)
{
    // Where no child bears the name `before`, find_if gives the end and the object goes last.
    std::vector<Component>& children = find(window, parent)->children;
    const auto at = std::find_if(children.begin(), children.end(), [&](const Component& o) { return o.name == before; });
    children.insert(at, std::move(moved));
}

bool anchorsAnInsertion(const Change& change, std::string_view name)
{
    // Nested changes are searched too, since a layer can insert next to the object at any depth.
    return std::any_of(change.insertions.begin(), change.insertions.end(),
                       [&](const Insertion& ins) { return ins.anchor == name; })
        || std::any_of(change.changes.begin(), change.changes.end(),
                       [&](const Change& c) { return anchorsAnInsertion(c, name); });
}

// An added line of white space only ends at once: the layout leaves no spaces on a blank line,
// and the lines of a moved block are indented anew, blank ones among them.
void clearBlankLines(std::vector<Splice>& splices)
{
    // For example, "  \n    x\n" becomes "\n    x\n". A blank line ending in '\r' keeps its
    // "\r\n", and text after the last '\n' is kept as it is.
    for (Splice& s : splices) {
        std::string out;
        std::size_t from = 0;
        for (std::size_t lf = s.inserted.find('\n'); lf != std::string::npos; lf = s.inserted.find('\n', from)) {
            const std::string_view line(s.inserted.data() + from, lf - from);
            if (line.find_first_not_of(" \t\r") == std::string_view::npos)
                out.append(line.ends_with('\r') ? "\r\n" : "\n");
            else
                out.append(line).append("\n");
            from = lf + 1;
        }
        s.inserted = out.append(s.inserted, from);
    }
}

// One reading of a text, for one half of a move: taking the object out, or putting it in.
class Reading {
public:
    // The text is read with layout kept, so comments and blank lines are known. m_doc is declared
    // before m_written, which its initializer builds from m_doc.
    Reading(std::string_view text, const std::string& fileName)
        : m_doc(read(text, fileName, ReadOptions{.keepLayout = true}))
        , m_lines(text)
        , m_splices(text)
    {
    }

    std::vector<Splice> result() { return m_splices.result(); }

    bool isLayer() const { return m_doc.isLayer; }
    const Document& document() const { return m_doc; }
    // True when the object has a block of its own in this text, rather than only being named
    // through a layer.
    bool writes(std::string_view name) const { return !m_written.find(name).empty(); }

    // Takes the object's text out, with the comments that belong to it; returns that text's
    // lines, indented from the object's own first line.
    std::vector<std::string> takeOut(std::string_view object)
    {
        // `nodes` is the path of blocks down to the object; the one before last holds the object's
        // entry.
        const std::vector<BlockNode> nodes = m_written.find(object);
        const std::size_t j = nodes.size() - 2;
        Block b = blockOf(nodes[j], j);
        const std::size_t index = indexOf(b, startOf(nodes.back()));
        BodyEntry& entry = b.entries[index];

        // The comments just above it, up to a blank line; the entry's notes keep those that stay.
        Notes staying = *entry.notes;
        // The cut starts here and moves up to the first comment that goes along with the object.
        std::size_t from = entry.begin;
        // A blank line just above the object keeps every comment where it is.
        if (!entry.notes->blankBefore) {
            const std::vector<Comment>& comments = entry.notes->comments;
            std::size_t last = comments.size();
            // The run goes up from the last comment placed before the entry and stops at one with
            // a blank line above it, that one included. With A, then B (blank line above), then C
            // over the object, B and C move and A stays.
            while (last > 0 && comments[last - 1].place != Comment::Place::Before)
                --last;
            std::size_t first = last;
            while (first > 0 && comments[first - 1].place == Comment::Place::Before) {
                --first;
                if (comments[first].blankBefore)
                    break;
            }
            if (first < last) {
                from = comments[first].pos.offset;
                staying.comments.erase(staying.comments.begin() + std::ptrdiff_t(first),
                                       staying.comments.begin() + std::ptrdiff_t(last));
            }
        }
        // The lines run from the first moved comment to the entry's tail.
        std::vector<std::string> lines = linesOf(from, entry.tail);
        entry.begin = from;
        // The entry is cut from its new begin and keeps only the staying comments. `b` and
        // `staying` are both used by remove() below, while they are still alive.
        entry.notes = &staying;
        remove(nodes, j, b, index);
        return lines;
    }

    // Puts `lines` in as the child of `parent` before `before`, or its last where that is empty.
    // `window` is the window as this text gives it.
    void putIn(const Component& window, std::string_view parent, std::string_view before, const std::vector<std::string>& lines)
    {
        // Choices, in order: before a `before` written in this text; else through an insert-before
        // block; else at the end of the parent's own block; else through change blocks when the
        // parent has no children; else after the last child, directly or through an insert-after
        // block.
        const auto chain = lineage(window, parent);
        if (!before.empty()) {
            if (writes(before))
                return insertBefore(before, lines);
            return intoInsertion(chain, Insertion::Where::Before, before, lines);
        }
        if (const auto nodes = m_written.find(parent); !nodes.empty())
            return m_splices.append(blockOf(nodes.back(), nodes.size() - 1), lines);
        if (chain.back()->children.empty())
            return appendToChange(chain, lines);
        const std::string& last = chain.back()->children.back().name;
        if (const auto nodes = m_written.find(last); !nodes.empty()) {
            const std::size_t j = nodes.size() - 2;
            const Block b = blockOf(nodes[j], j);
            return m_splices.insertAt(b, indexOf(b, startOf(nodes.back())) + 1, lines);
        }
        intoInsertion(chain, Insertion::Where::After, last, lines);
    }

private:
    std::vector<std::string> linesOf(std::size_t from, std::size_t to) const
    {
        // The first line starts at `from`, past its indent; later lines lose that indent where
        // they begin with it, so nesting inside the block stays relative.
        const std::string indent = m_lines.indentAt(from);
        std::vector<std::string> lines;
        const std::string_view text = m_lines.text();
        for (std::size_t at = from; at < to;) {
            const std::size_t end = std::min(m_lines.nextLine(at), to);
            std::string_view line = text.substr(at, end - at);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.remove_suffix(1);
            if (at != from && line.starts_with(indent))
                line.remove_prefix(indent.size());
            lines.emplace_back(line);
            at = end;
        }
        return lines;
    }

    void insertBefore(std::string_view sibling, const std::vector<std::string>& lines)
    {
        const std::vector<BlockNode> nodes = m_written.find(sibling);
        const std::size_t j = nodes.size() - 2;
        const Block b = blockOf(nodes[j], j);
        m_splices.insertAt(b, indexOf(b, startOf(nodes.back())), lines);
    }

    // Into the last `insert` block next to `anchor` that the parent's change block has; or into a
    // new one at the end of that change block.
    void intoInsertion(const std::vector<const Component*>& chain, Insertion::Where where, std::string_view anchor,
                       const std::vector<std::string>& lines)
    {
        // changeChain gives the change blocks matching `chain` as far down as the layer has them.
        // An insert block can be reused only when every level exists, and the last matching one
        // wins.
        const auto changes = changeChain(m_doc.layer, chain);
        if (changes.size() == chain.size()) {
            const Insertion* reused = nullptr;
            for (const Insertion& ins : std::get<const Change*>(changes.back())->insertions)
                if (ins.where == where && ins.anchor == anchor)
                    reused = &ins;
            if (reused)
                return m_splices.append(blockOf(reused, changes.size()), lines);
        }
        appendToChange(chain, blockLines(insertionHeader(where, anchor), lines));
    }

    void appendToChange(const std::vector<const Component*>& chain, std::vector<std::string> lines)
    {
        const auto changes = changeChain(m_doc.layer, chain);
        // The lines are wrapped in one change block for each level the layer lacks, innermost
        // first. With chain window, a, b, c and change blocks for window and a, the lines go
        // inside c's block, that inside b's, and the result goes at the end of a's block.
        for (std::size_t i = chain.size(); i-- > changes.size();)
            lines = blockLines(changeHeader(chain[i]->name), lines);
        m_splices.append(blockOf(changes.back(), changes.size() - 1), lines);
    }

    // Takes entry `index` out of `b`, block `nodes[j]`; and a change or an insertion it leaves
    // empty, as far up as they go empty, for they mean nothing then.
    void remove(const std::vector<BlockNode>& nodes, std::size_t j, Block b, std::size_t index)
    {
        using P = Comment::Place;
        // The loop climbs while the block is a change or an insertion, holds only this entry, and
        // no comment would be lost; it stops at the top block, j = 0.
        while (j > 0 && !std::holds_alternative<const Component*>(nodes[j]) && b.entries.size() == 1
               && !hasComment(*b.entries[0].notes, {P::Before}) && !hasComment(*b.notes, {P::Inside, P::After, P::BeforeClose})) {
            --j;
            const Block outer = blockOf(nodes[j], j);
            index = indexOf(outer, b.begin);
            b = outer;
        }
        // Removing the outermost emptied block takes everything inside it.
        m_splices.remove(b, index);
    }

    Document m_doc;
    WrittenObjects m_written{m_doc};
    TextLines m_lines;
    BlockSplices m_splices;
};

}  // namespace

std::vector<Splice> moveObject(std::string_view text, const std::string& fileName, const Component& window,
                               std::string_view object, std::string_view newParent, std::string_view before,
                               const std::vector<MovedSetting>& settings)
{
    // All checks run before any text is read, so a refusal leaves the text as it was.
    const auto chain = lineage(window, object);
    if (chain.empty())
        refuse("the window has no object " + quoted(object));
    if (chain.size() == 1)
        refuse(quoted(object) + " is the window itself, which cannot be moved");
    const auto parentChain = lineage(window, newParent);
    if (parentChain.empty())
        refuse("the window has no object " + quoted(newParent));
    // The new parent's lineage contains the object when the new parent is the object or lies
    // inside it.
    if (std::find(parentChain.begin(), parentChain.end(), chain.back()) != parentChain.end())
        refuse(quoted(object) + " cannot go inside itself");
    const std::vector<Component>& siblings = parentChain.back()->children;
    if (before == object)
        refuse(quoted(object) + " cannot go before itself");
    const auto next = std::find_if(siblings.begin(), siblings.end(), [&](const Component& o) { return o.name == before; });
    if (!before.empty() && next == siblings.end())
        refuse(quoted(newParent) + " has no child " + quoted(before));

    // Where it is now: its parent's child before `before`, or its last.
    const Component* parent = chain[chain.size() - 2];
    // The object is already in place when the parent is the same and it is either the last child
    // (for an empty `before`) or the child just before `before`. Then only the settings change.
    const bool samePlace = parent == parentChain.back()
        && (before.empty() ? &siblings.back() == chain.back() : next != siblings.begin() && &*std::prev(next) == chain.back());

    std::vector<Splice> done;
    std::string now(text);
    Component moved = window;
    if (!samePlace) {
        Reading out(now, fileName);
        // An object this text does not write cannot be cut out of it; a layer only names objects
        // of the window below.
        if (!out.writes(object)) {
            if (!out.isLayer())
                refuse(quoted(object) + " is not in this file");
            refuse(quoted(object) + " is part of the window below this layer, and a layer can change a control but has "
                   + (parent == parentChain.back() ? "no way to put it elsewhere among its siblings"
                                                   : "no way to move it into another parent"));
        }
        // Those insertions are anchored on the object in its old parent, so they would lose their
        // anchor if it moved.
        if (out.isLayer() && anchorsAnInsertion(out.document().layer, object))
            refuse("the layer inserts other objects next to " + quoted(object) + ", which would go with it");
        const std::vector<std::string> lines = out.takeOut(object);
        done = out.result();
        // The second reading works on the text with the object gone; `done` keeps the first half's
        // splices.
        now = desc::apply(now, done);

        // The model drops the object too, so putIn sees the parent's children as the new text
        // gives them.
        Component child = takenOut(moved, object, chain);
        Reading in(now, fileName);
        in.putIn(moved, newParent, before, lines);
        std::vector<Splice> put = in.result();
        clearBlankLines(put);
        now = desc::apply(now, put);
        // The two halves are composed into one list of splices.
        done = compose(done, put);
        // With the object back in the model at its new place, setSettings finds it there.
        putBack(moved, newParent, before, std::move(child));
    }
    if (!settings.empty()) {
        std::vector<SettingEdit> edits;
        // Each setting edits the moved object, addressed by its name.
        for (const MovedSetting& s : settings)
            edits.push_back({std::string(object), s.path, s.value});
        done = compose(done, setSettings(now, fileName, moved, edits));
    }
    return done;
}

}  // namespace desc
