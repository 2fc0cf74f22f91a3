#pragma once

#include "Blueprint.h"

#include <string>
#include <string_view>

namespace desc {

// Reads a whole window from description text, validates it and resolves it: what a window
// built from a description at run time goes through. Every handler the text binds is taken to
// exist. Throws DescriptionError, with the place, at the first fault.
Resolved readBlueprint(std::string_view text, const std::string& fileName);

}  // namespace desc
