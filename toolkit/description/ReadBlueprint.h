#pragma once

#include "Blueprint.h"

#include <set>
#include <string>
#include <string_view>

namespace desc {

// Every handler the window binds to an event: what a window with no code of its own, read at
// run time, takes to exist.
std::set<std::string> boundHandlers(const Object& window);

// Reads a whole window from description text, validates it and resolves it: what a window
// built from a description at run time goes through. Every handler the text binds is taken to
// exist. Throws DescriptionError, with the place, at the first fault.
Resolved readBlueprint(std::string_view text, const std::string& fileName);

}  // namespace desc
