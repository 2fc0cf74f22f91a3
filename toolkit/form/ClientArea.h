#pragma once

#include "Docking.h"

#include <QSize>

#include <vector>

class QScrollBar;
class QWidget;
class TControl;

namespace form {

// The form's client area: the controls lie on a client widget inside a viewport, which scrolls
// when the window is smaller than the extent the controls need. The client widget is the
// parent that the window's own controls dock in and are anchored to: the docked ones along
// the edges of the scrolled area (those docked to the bottom stack up from its bottom, the
// first one lowest), the anchored ones following its size.
class ClientArea {
public:
    ClientArea(QWidget& window, const std::vector<TControl*>& controls);

    QWidget* client() const { return m_client; }
    QScrollBar* horizontalScrollBar() const { return m_hbar; }
    QScrollBar* verticalScrollBar() const { return m_vbar; }

    // The size the controls need: the farthest edges of the shown controls where they are
    // anchored, and the docked ones' sizes on their side.
    QSize extent() const;
    // Lays the area out again for the window's size: bars, viewport, client and docking.
    void layOut();
    // Takes the controls' places for a window whose client is `client`: from then on the
    // anchored ones follow the client area.
    void takePlaces(QSize client);
    // The area starts `top` pixels down the window, under what the window shows above it (a
    // menu bar); 0 until set.
    void setTop(int top);
    int top() const { return m_top; }

private:
    // For a window of `area` below the top: what the viewport shows, what scrolls in it, and
    // which bars that takes.
    struct Sizes {
        QSize view;
        QSize content;
        bool horizontal = false;
        bool vertical = false;
    };
    Sizes sizesFor(QSize area, QSize need) const;

    QWidget& m_window;
    QWidget* m_viewport;
    QWidget* m_client;
    QScrollBar* m_hbar;
    QScrollBar* m_vbar;
    Docking m_docking;
    int m_top = 0;
    bool m_inLayout = false;
};

}  // namespace form
