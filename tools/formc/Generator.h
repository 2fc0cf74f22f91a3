#pragma once

#include "description/Ast.h"

#include <string>
#include <vector>

namespace formc {

struct GeneratedForm {
    std::string header;  // the window class and its global reference
    std::string source;  // the window as static tables, the builder's factory, and the bindings of fields and handlers
};

// Writes the window's class from a merged, validated description. The class is named after the
// window's kind and its global reference after the window's name, with one field per control.
GeneratedForm generate(const desc::Component& window, const std::vector<std::string>& sourceFiles);

}  // namespace formc
