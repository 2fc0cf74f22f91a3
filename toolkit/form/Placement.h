#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QResizeEvent;
class QWidget;

enum class ShowState { Normal, Minimized, Maximized };

namespace form {

// The window's frame and placement on the window system. A description stores the outer
// rectangle, frame included, and the window system wants the client's; the frame is known in
// advance where the X11 window manager tells it, once the window exists or is first shown on
// other platforms, and elsewhere only once the manager has framed the window, when the client
// is corrected once. Until the window is shown the stored rectangle is the answer; after, the
// live window's.
class Placement {
public:
    explicit Placement(QWidget& window)
        : m_window(window)
    {
    }

    QRect stored() const { return m_outer; }
    void store(const QRect& outer)
    {
        m_outer = outer;
        m_storedSize = outer.size();
    }

    // The frame's top-left in screen coordinates and the size with the frame.
    QRect outerGeometry() const;
    void setOuterWidth(int width);

    // Sets the window's geometry so that its frame will lie at the stored outer rectangle. Done
    // by show() if not before; anything that needs the native window before it is shown must
    // come after this.
    void place();
    void show(ShowState state);
    // Corrects the client for the frame once it is known; the window calls this on each event
    // that may have told it.
    void keep();
    // The window's show state changed: a size asked for while the window manager still took
    // the window to another state is asked for again once the window is its own again.
    void stateChanged();
    // The window's resize: the outer size wanted follows the window's, once the window system
    // has granted what was last asked of it.
    void resized(const QResizeEvent& e);

    // Where the outer size stored leaves no client inside the frame, the window is shown with a
    // client of a pixel that way, and is larger than stored. Known once the frame is.
    struct SmallerThanFrame {
        QSize outer;  // as stored
        QMargins frame;
        QSize client;  // asked for instead
    };
    std::optional<SmallerThanFrame> smallerThanFrame() const;
    // Runs `run` once the frame is known, at once if it is, after any given before.
    void whenFrameKnown(std::function<void()> run);
    // The client the outer size asks for, less the frame as far as it is known.
    QSize clientSize() const { return clientRect().size(); }
    // The least and the most outer size the window may be resized to, 0 for none that way;
    // the window's own limits are these less the frame, and follow the frame as it is known.
    void limitOuterSize(QSize least, QSize most);

private:
    // Maximised or minimised, or on the way to being maximised: the window manager's, not the
    // window's.
    bool geometryOwned() const;
    QRect clientRect() const;
    QMargins frameNow() const;
    void tellFrameKnown();
    void resizeClient(const QSize& size);
    void applyLimits();
    QSize allowed(QSize client) const;

    QWidget& m_window;
    QRect m_outer;  // as stored; the live window answers once it is shown
    // As stored or set by the window, whatever the window system has made of it since.
    QSize m_storedSize{0, 0};
    QMargins m_frame;  // the frame the outer size was last kept for
    bool m_frameKnown = false;
    bool m_placed = false;
    bool m_byCorner = false;  // placed by the frame's corner, the frame not yet known
    QSize m_pendingClient;    // asked of the window system, not yet granted
    QSize m_uncorrectedClient;  // the size before the frame was corrected for
    bool m_geometryOwned = false;  // maximised or minimised when last looked at
    bool m_maximizing = false;     // asked of the window manager, which has not said so yet
    std::vector<std::function<void()>> m_onFrameKnown;
    QSize m_leastOuter;
    QSize m_mostOuter;
    bool m_limited = false;
};

}  // namespace form
