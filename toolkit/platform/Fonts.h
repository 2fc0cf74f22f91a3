#pragma once

#include <QFont>

namespace fonts {

// Maps the descriptions' Japanese interface faces to installed, metric-compatible ones, so that
// no fontconfig file is needed. Call once, after the application object exists.
void installSubstitutes();

// A font as a description states it: a negative height is the character height in pixels
// without internal leading (the em size); a positive one is the cell height.
QFont fromHeight(const QString& family, int height);

// The pixel height of the text "0": the font's ascent and descent, each rounded to whole
// pixels, from its own line-metrics table where it has one. Qt's own height() takes the descent
// from another table and says 13 for a 12-pixel face whose lines are 12 pixels high.
int textHeight(const QFont& font);

}  // namespace fonts
