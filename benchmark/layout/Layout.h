#pragma once

// A window as plain data: what the plain-Qt program compiles in and the loader's .ui file holds.
// The generator fills it from a merged description; nothing here parses anything at run time.

#include <cstdint>

namespace layout {

enum class Kind { Radio, Button, Edit, Memo, Chart, Panel, Bevel, Image, Speed };

// Panel bevel cuts, as the panel draws them.
enum class Cut { None, Lowered, Raised };

struct Control {
    Kind kind;
    const char* name;
    int left, top, width, height;
    const char* text;  // caption, edit text, memo lines or chart title, lines joined by '\n'
    bool checked;
    bool enabled;
    bool visible;
    int dock;          // 0, or the place among the controls docked to the bottom, from 1
    bool firstFocus;   // the first tab stop, which takes the focus when the window first activates
    // Chart walls as 0xRRGGBB; panel cuts; bevel look.
    std::uint32_t leftWall, bottomWall;
    Cut outer, inner;
    bool raised, frame;
};

struct Form {
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* fontName;
    int fontPixels;
    int widenOnActivate;  // 0, or the outer width the window takes when it first activates
};

}  // namespace layout
