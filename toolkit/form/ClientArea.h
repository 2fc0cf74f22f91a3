#pragma once

#include <QSize>

#include <vector>

class QScrollBar;
class QWidget;
class TControl;

namespace form {

// The form's client area: the controls lie on a client widget inside a viewport, which scrolls
// when the window is smaller than the extent the controls need, and the controls docked to the
// bottom stack up from the bottom of the scrolled area, the first one lowest.
class ClientArea {
public:
    ClientArea(QWidget& window, const std::vector<TControl*>& controls);

    QWidget* client() const { return m_client; }
    QScrollBar* horizontalScrollBar() const { return m_hbar; }
    QScrollBar* verticalScrollBar() const { return m_vbar; }

    // The size the controls need: the farthest edges of the shown controls, and the docked ones'
    // heights below that.
    QSize extent() const;
    // Lays the area out again for the window's size: bars, viewport, client and docking.
    void layOut();
    // Where the area starts below the window's top: under its menu bar.
    void setTop(int top);

private:
    QWidget& m_window;
    const std::vector<TControl*>& m_controls;
    QWidget* m_viewport;
    QWidget* m_client;
    QScrollBar* m_hbar;
    QScrollBar* m_vbar;
    int m_top = 0;
    bool m_inLayout = false;
};

}  // namespace form
