#pragma once

#include "Ast.h"

#include <string>
#include <string_view>

namespace desc {

// Reads one description file: a window ("Name: Kind { ... }") or a layer of changes to one
// ("change Name { ... }"). Throws DescriptionError, with the place, at the first fault.
Document read(std::string_view text, const std::string& fileName);

// Reads a file that must hold a whole window.
Object readWindow(std::string_view text, const std::string& fileName);

}  // namespace desc
