#pragma once

namespace windowicon {

// The program's icon from the icon theme, or the copy built into the program when the theme has
// none (a run from the build tree), for every window and the desktop's task lists. Call once,
// after the application object exists.
void install();

}  // namespace windowicon
