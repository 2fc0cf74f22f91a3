#pragma once

#include "Ast.h"
#include "Error.h"

#include <set>
#include <string>
#include <vector>

namespace desc {

// Checks a merged window against the table of kinds and settings: known kinds, settings each kind has,
// values of the right kind, unique names that the generated C++ can take (Names.h), references and
// handlers that resolve. Returns every fault found, in the order of the description.
std::vector<Diagnostic> validate(const Component& window, const std::set<std::string>& handlers);

// Every handler the window binds an event to: what to take as defined where the window's code is
// not at hand.
std::set<std::string> boundHandlers(const Component& window);

}  // namespace desc
