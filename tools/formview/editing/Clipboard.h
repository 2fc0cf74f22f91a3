#pragma once

#include "description/Ast.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace formview {

// The designer's copy and paste as text a person can paste into an editor and back: components
// as a window's file writes its children, laid out as the formatter lays them out.

// The text of the components named, in the window's creation order; one inside another named
// goes with it, and the window itself is never part of it. A component one file writes whole,
// as the files merge to, is that file's text of it with its comments; one that a layer changes
// is what the files merge to. `texts` are the texts of `files`, which `window` merges from.
// Empty where none of the names is a component to copy.
std::string clipboardText(const std::vector<std::string>& files, const std::vector<std::string>& texts,
                          const desc::Component& window, const std::vector<std::string>& names);

// The components a clipboard's text holds, in its order. Throws desc::EditRefused, with a message
// for the person who pasted it, where the text does not read as components of known kinds.
std::vector<desc::Component> readClipboard(std::string_view text);

// The name a pasted component of `kind` takes, given the names this paste has taken already.
using FreeName = std::function<std::string(std::string_view kind, const std::vector<std::string>& taken)>;

// Gives each pasted component, those inside others too, the name `freeName` gives it, and a
// reference from one pasted component to another the other's new name. Returns the names of the
// outermost ones, in their order.
std::vector<std::string> renamePasted(std::vector<desc::Component>& pasted, const FreeName& freeName);

// Moves the pasted controls on by `grid` to the right and down, as often as it takes, while one
// of them would stand exactly where a child of `parent` stands, so that a copy pasted beside its
// original never hides it. They keep their places among themselves.
void offsetPasted(std::vector<desc::Component>& pasted, const desc::Component& parent, int grid);

}  // namespace formview
