#pragma once

#include "Ast.h"

#include <string>

namespace desc {

// Writes a window back as description text that the reader reads to an equal tree: one
// setting or object header a line, children in creation order. What the fuzzer shows a merged
// window as, and checks a read against; a person's file keeps its layout through format().
std::string write(const Object& window);

// A string as a description spells it, escaped so that the reader reads it back. The reader has
// no escape for NUL, which this writes as one the reader refuses.
std::string stringLiteral(const std::string& text);

}  // namespace desc
