#pragma once

// The splices that change a block's body in a file's text: a value replaced, lines put in, an
// entry taken out. Each lays the block out as format() would, so that a block on one line stays
// on it while it fits there, and one that no longer fits is laid out a line an entry; each keeps
// the comments and blank lines around it as they were.

#include "Blocks.h"
#include "Splice.h"
#include "TextLines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desc {

class BlockSplices {
public:
    explicit BlockSplices(std::string_view text)
        : m_lines(text)
    {
    }

    // The splices made so far, in the order they were made.
    std::vector<Splice> result() { return std::exchange(m_out, {}); }

    // Sets `path` in the block to `value`, already spelled, where the block sets it; or adds
    // `line`, the whole setting, where the layout puts a new one. A value written just so is no
    // splice. Returns whether the block set it: then at most the value's own text changed.
    bool set(const Block& block, std::string_view path, const std::string& value, const std::string& line);
    // After the block's first `at` entries, or after its '{' line.
    void insertAt(const Block& block, std::size_t at, const std::vector<std::string>& lines);
    // At the end of the block's body, before its '}'.
    void append(const Block& block, const std::vector<std::string>& lines);
    // Takes entry `index` out of the block.
    void remove(const Block& block, std::size_t index);

private:
    // The block, on one line in the text, laid out a line an entry, with `lines` before entry `at`.
    void multiLine(const Block& block, std::size_t at, const std::vector<std::string>& lines);
    std::size_t headerEnd(const Block& block) const;
    std::string childIndent(const Block& block) const;
    bool oneLine(const Block& block) const;
    std::string_view text(std::size_t from, std::size_t to) const;
    void splice(std::size_t from, std::size_t to, std::string inserted);

    TextLines m_lines;
    std::vector<Splice> m_out;
};

}  // namespace desc
