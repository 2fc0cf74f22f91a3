#pragma once

#include "Ast.h"
#include "Error.h"

#include <vector>

namespace desc {

// Applies a layer of changes to a window: changed settings replace the base's, new children go
// where the layer says in creation order. Throws DescriptionError, at the layer's place, when the
// layer names an object or an anchor the window does not have.
void applyLayer(Component& window, const Change& layer);

// The same, going on past what the window lacks, to find all of it at once: a change or an
// insertion that names a child the window does not have is left out, with what it holds, and the
// rest of the layer applies. Returns a fault for each, in the layer's order.
std::vector<Diagnostic> applyLayerReportingAll(Component& window, const Change& layer);

}  // namespace desc
