#pragma once

#include "Ast.h"

#include <string>
#include <string_view>

namespace desc {

struct ReadOptions {
    // Keep what only laying the text out again needs (comments, blank lines, and the spelling of
    // strings and integers) besides the places of things, which every read keeps. Reading takes
    // longer for it.
    bool keepLayout = false;
};

// Reads one description file: a window ("Name: Kind { ... }") or a layer of changes to one
// ("change Name { ... }"). Throws DescriptionError, with the place, at the first fault; keeping
// the layout or not, the same fault at the same place.
Document read(std::string_view text, const std::string& fileName, const ReadOptions& options = {});

// Reads a file that must hold a whole window.
Component readWindowComponent(std::string_view text, const std::string& fileName);

}  // namespace desc
