#pragma once

namespace desktop {

// What a program takes from the desktop it runs on, besides its window: Qt's own texts (the
// edit boxes' context menu) in the user's language, and the program's icon from the icon
// theme, or the copy built into the program when the theme has none (a run from the build
// tree). The descriptions' own texts are never translated. Call once, after the application
// object exists.
void install();

}  // namespace desktop
