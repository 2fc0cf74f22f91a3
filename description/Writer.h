#pragma once

#include "Ast.h"

#include <string>

namespace desc {

// Writes a window back as description text that the reader reads to an equal tree: one
// setting or object header a line, children in creation order. The compiler embeds this form.
std::string write(const Object& window);

}  // namespace desc
