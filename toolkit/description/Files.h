#pragma once

#include "Ast.h"

#include <string>
#include <vector>

namespace desc {

// Reads a window from its file and applies each layer file in turn. Throws DescriptionError
// for a file that cannot be read, a fault in one, or a layer file that holds a whole window.
Object loadWindow(const std::vector<std::string>& files);

// Leaves a file whose content is already `text` alone, so that what depends on it is not
// rebuilt; otherwise replaces it whole. Returns false when it cannot be written.
bool writeIfChanged(const std::string& path, const std::string& text);

}  // namespace desc
