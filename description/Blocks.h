#pragma once

// The blocks of a file's tree as the edits see them in its text: where a block's header, '{' and
// '}' are, and its body's entries in the order of the text, across the lists the tree keeps them
// in. Only a tree read with its layout kept has the notes these read.

#include "Ast.h"
#include "Layout.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <string_view>
#include <variant>
#include <vector>

namespace desc {

// A block of the text: an object's, a change's or an insertion's.
using BlockNode = std::variant<const Component*, const Change*, const Insertion*>;

// Where the block's header starts.
std::size_t startOf(const BlockNode& node);

// The layer's change blocks that follow `chain` (the window, then each object down to the one at
// its end) from the window down, as far as the layer has them. Throws EditRefused where the
// layer changes another window.
std::vector<BlockNode> changeChain(const Change& layer, const std::vector<const Component*>& chain);

// An entry of a block's body, where the text has it.
struct BodyEntry {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Past the comments that follow it on its line.
    std::size_t tail = 0;
    // Null for an entry that is a block.
    const Setting* setting = nullptr;
    const Notes* notes = nullptr;
};

struct Block {
    int depth = 0;
    bool insertion = false;
    const Notes* notes = nullptr;
    // Where its header starts, its '{' and its '}'.
    std::size_t begin = 0;
    std::size_t open = 0;
    std::size_t close = 0;
    std::vector<BodyEntry> entries;
};

// `node`, `depth` blocks below the file's top-level one.
Block blockOf(const BlockNode& node, std::size_t depth);

// The index of the entry that starts at `begin`, which the block holds.
std::size_t indexOf(const Block& block, std::size_t begin);

bool hasComment(const Notes& notes, std::initializer_list<Comment::Place> places);

// The block as the layout would see it once entry `skip` (none: past the last) is gone and
// `added` plain settings joined it. Comments that lie before the entry taken out stay in the body.
BlockShape shapeOf(const Block& block, std::size_t skip, std::size_t added);

// The blocks from the document's top-level one down to the object named `name` that its text
// writes out; empty where it writes none of that name.
std::vector<BlockNode> written(const Document& doc, std::string_view name);

// written() for every name at once: the tree walked once, for edits of many objects.
class WrittenObjects {
public:
    explicit WrittenObjects(const Document& doc);

    std::vector<BlockNode> find(std::string_view name) const;

private:
    void add(const BlockNode& node, std::size_t parent);

    // Each block with the index of the one it lies in.
    std::vector<std::pair<BlockNode, std::size_t>> m_nodes;
    std::unordered_map<std::string_view, std::size_t> m_objects;
};

// The objects from the window down to the one named `name`; empty where there is none.
std::vector<const Component*> lineage(const Component& root, std::string_view name);

}  // namespace desc
