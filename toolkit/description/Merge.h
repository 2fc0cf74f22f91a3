#pragma once

#include "Ast.h"

namespace desc {

// Applies a layer of changes to a window: changed settings replace the base's, new children go
// where the layer says in creation order. Throws DescriptionError, at the layer's place, when the
// layer names an object or an anchor the window does not have.
void applyLayer(Object& window, const Change& layer);

}  // namespace desc
