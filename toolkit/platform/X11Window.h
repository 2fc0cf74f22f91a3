#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace x11 {

// Why libxcb has closed Qt's connection to the X server, as xcb_connection_has_error() tells
// it; 0 while it is open or where there is none.
int connectionError();

// Names the program by its application title where an X desktop looks for it: the window class
// (WM_CLASS, both instance and class) and the icon name. The caption stays the window's own.
// Does nothing on other platforms.
void setApplicationTitle(QWidget& window, const QString& title);

// Asks the window manager what frame it will put around a new top-level window, before any is
// mapped, so that a window can be placed at its outer geometry from the start rather than
// corrected after. Returns the frame (left, top, right, bottom), or nothing where there is no X
// window manager that answers.
std::optional<QMargins> frameOfNewWindow();

// Whether the window manager keeps a maximised state (EWMH); one that does not (twm) shows a
// window asked to map maximised at its normal geometry and never tells it otherwise. True where
// there is no X connection.
bool managerCanMaximize();

// The frame round a mapped top-level window: what the window manager tells, or else what its
// frame window measures, border included. Nothing while the window has no frame.
std::optional<QMargins> frameOf(QWidget& window);

// Asks for a new client size and nothing else, so that a window placed by its frame's corner
// stays there. Returns false where there is no X connection.
bool resizeClient(QWidget& window, const QSize& size);

}  // namespace x11
