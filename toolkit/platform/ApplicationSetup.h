#pragma once

// What every program of ours does around making its QApplication, so that a window looks and
// measures the same whichever program shows it.

class QStyle;

namespace setup {

// Before the application object: one description pixel is one screen pixel; load-time scaling
// is the only scaling.
void beforeApplication();

// After it: the style the windows are drawn in, and the font substitutes. A program may draw in
// a style of its own made around Qt's: `wrap` takes Qt's and returns the one to use.
using StyleWrapper = QStyle* (*)(QStyle* qtStyle);
void afterApplication(StyleWrapper wrap = nullptr);

}  // namespace setup
