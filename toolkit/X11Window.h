#pragma once

#include <QString>

class QWidget;

namespace x11 {

// Names the program by its application title where an X desktop looks for it: the window class
// (WM_CLASS, both instance and class) and the icon name. The caption stays the window's own.
// Does nothing on other platforms.
void setApplicationTitle(QWidget& window, const QString& title);

}  // namespace x11
