#pragma once

// The one layout of the project's files, as format() lays a whole file out and the edits lay out
// what they add: a header a line, a body a step deeper than its header, settings before the
// objects among them, and a small nested block of settings alone on one line.

#include "Ast.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace desc {

// Past this many settings a nested block reads better a setting a line.
constexpr std::size_t kMostSettingsOnOneLine = 6;

// A body lies this much deeper than its header.
constexpr std::string_view kIndentStep = "  ";

// The indentation of a line `depth` blocks deep.
std::string indentation(int depth);

// What the layout asks of a block to tell whether it takes one line.
struct BlockShape {
    // 0 for the file's top-level block.
    int depth = 0;
    // An insertion holds objects only.
    bool insertion = false;
    // It has comments between its header's words, after its '{' or before its '}'.
    bool commented = false;
    // Its body's plain settings, those without a comment of their own.
    std::size_t plainSettings = 0;
    // Its body holds something else too: an object, a block, a comment, a setting with a comment.
    bool more = false;
};

// A nested object or change of a few plain settings, with nothing else in it, takes one line; the
// top-level block and insertions, which hold objects, never do.
bool fitsOneLine(const BlockShape& block);

// A block's body on its one line, between its '{' and '}': ` A = 1; B = 2; `, or nothing.
std::string oneLineBody(const std::vector<std::string>& settings);
// `Head { A = 1; B = 2; }`, or `Head {}`.
std::string oneLineBlock(std::string_view head, const std::vector<std::string>& settings);

// A block a line an entry: its header and '{', `lines` a step deeper, and its '}'.
std::vector<std::string> blockLines(std::string_view head, const std::vector<std::string>& lines);

enum class SmallBlocks { OnOneLine, ALineAnEntry };

// An object that no text has yet, laid out as a nested block: its settings and then its children,
// a line an entry, or on one line where it fits and `small` lets it. Without line breaks, each
// line indented from the object's own.
std::vector<std::string> objectLines(const Component& object, SmallBlocks small = SmallBlocks::OnOneLine);

// Where a new setting goes among a body's entries, in the order of the text: after the last
// setting, before the objects and blocks that follow it; first where there is none.
template <typename Entries, typename IsSetting>
std::size_t newSettingPlace(const Entries& entries, IsSetting isSetting)
{
    std::size_t place = 0;
    std::size_t i = 0;
    for (const auto& entry : entries) {
        ++i;
        if (isSetting(entry))
            place = i;
    }
    return place;
}

}  // namespace desc
