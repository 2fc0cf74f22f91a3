#pragma once

// Moving an object of a description file to another place in the window's tree, as a person
// moves a block in an editor: the object's text goes whole, as the file spells it, with its
// children and the comments that belong to it, and is laid out at its new depth as format()
// would lay it out there. The rest of the file keeps its text.

#include "Ast.h"
#include "Splice.h"

#include <string>
#include <string_view>
#include <vector>

namespace desc {

// A setting to give the moved object in the same edit, its value as setSetting() takes it.
struct MovedSetting {
    std::string path;
    std::string value;
};

// Moves the object named `object` to be a child of `newParent`: just before its child `before`,
// or, where `before` is empty, its last child. Its block takes the comments on the lines just
// above it with it, as far up as no blank line parts them from it; a comment a blank line above
// it heads what follows rather than the object, and stays. `settings` are then set on the moved
// object, so that a drop that gives it a new place among other parents' children and new
// coordinates is one edit. `text`, `fileName` and `window` are as Edit.h's edits take them.
//
// In a layer, an object the layer inserts can go wherever the layer can say it goes: into an
// object the layer inserts, or among the children of one of the window below, through an
// `insert before`/`insert after` block or the end of the parent's `change` block, each made where
// the layer has none. An object of the window below keeps its parent and its place among its
// siblings, for a layer has no way to say otherwise; a move of one is refused, unless it moves
// nowhere and only its settings change. Moving an object to where it is already is no move.
std::vector<Splice> moveObject(std::string_view text, const std::string& fileName, const Component& window,
                               std::string_view object, std::string_view newParent, std::string_view before,
                               const std::vector<MovedSetting>& settings = {});

}  // namespace desc
