#pragma once

namespace accessibility {

// Gives the custom-drawn kinds (chart, panel, bevel, image, speed button) accessible
// interfaces with their own roles and names, so screen readers see them as what they are.
void install();

}  // namespace accessibility
