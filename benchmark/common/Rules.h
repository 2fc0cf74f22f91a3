#pragma once

// What the two peers of the toolkit do by hand that the toolkit does for its windows, so that
// all three show the same window: controls docked to the bottom, the first tab stop focused
// when the window first activates, and the one activation handler of the tool-column windows
// (it widens the window). Marks come as dynamic properties: benchDock, benchFirstFocus and
// benchWidenOnActivate.

#include "Probe.h"

#include <QMargins>
#include <QObject>

class QWidget;

namespace bench {

// The window as a hand-written peer makes it before anything else: its name, caption and font
// as the description has them.
void setUpWindow(QWidget& window, const char* name, const char* caption, const char* fontName, int fontPixels);

// The window's controls as the check of the peers compares them, the window's own and those in
// its group boxes, in the order they were made.
std::vector<Described> describeWidgets(QWidget* window);

// What the peers do by hand once a window's controls are made: a group box's controls (marked
// benchClient) go into its client area, below the caption, as the toolkit places them; a
// button marked benchCancel is pressed by Esc.
void finishControls(QWidget* window);

// Stacks the controls marked benchDock at the bottom of the window, the first one lowest, each
// as wide as the window and as high as it was made.
void dockToBottom(QWidget* window);

class WindowRules : public QObject {
public:
    explicit WindowRules(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QMargins m_frame;
    bool m_shown = false;
    bool m_activated = false;
};

}  // namespace bench
