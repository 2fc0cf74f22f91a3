#pragma once

#include "Ast.h"
#include "Spelling.h"  // stringLiteral(), as the writer spells a string

#include <string>

namespace desc {

// Writes a window back as description text that the reader reads to an equal tree: one
// setting or object header a line, children in creation order. What the fuzzer shows a merged
// window as, and checks a read against; a person's file keeps its layout through format().
std::string write(const Component& window);

}  // namespace desc
