#include "Placement.h"

#include "toolkit/platform/X11Window.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <utility>

namespace form {

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The widget hears of no exposure of its native window, and a window nothing activates (a
// manager without focus on map) may get no other event once it is first framed.
class ExposureWatch : public QObject {
public:
    // Runs `run` from the loop after each exposure of the window.
    static void afterEach(QWindow& window, QObject& owner, std::function<void()> run)
    {
        window.installEventFilter(new ExposureWatch(owner, std::move(run), Times::Every));
    }
    // Runs `run` once, at the window's first exposure, before anything else of that event: the
    // moment the window system has mapped it.
    static void atFirst(QWindow& window, QObject& owner, std::function<void()> run)
    {
        window.installEventFilter(new ExposureWatch(owner, std::move(run), Times::Once));
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Expose || !m_run)
            return QObject::eventFilter(watched, e);
        if (m_times == Times::Every) {
            QMetaObject::invokeMethod(this, m_run, Qt::QueuedConnection);
        } else {
            watched->removeEventFilter(this);
            std::exchange(m_run, nullptr)();
            deleteLater();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    enum class Times { Once, Every };

    ExposureWatch(QObject& owner, std::function<void()> run, Times times)
        : QObject(&owner)
        , m_run(std::move(run))
        , m_times(times)
    {
    }

    std::function<void()> m_run;
    Times m_times;
};

// The window manager's word on the window's state, each time it gives it; the client's own
// changes of state are not told here.
class StateReports : public QObject {
public:
    static void each(QWindow& window, QObject& owner, std::function<void(Qt::WindowStates)> run)
    {
        window.installEventFilter(new StateReports(owner, std::move(run)));
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange)
            m_run(static_cast<QWindow*>(watched)->windowStates());
        return QObject::eventFilter(watched, e);
    }

private:
    StateReports(QObject& owner, std::function<void(Qt::WindowStates)> run)
        : QObject(&owner)
        , m_run(std::move(run))
    {
    }

    std::function<void(Qt::WindowStates)> m_run;
};

bool ownsNoGeometry(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

// A desktop test stops the program here, mapped and not yet asking to be maximised, to hand the
// request to a window manager that it has stopped in turn: the manager then acts on it only
// after the program has taken its first activation, as a busy machine may have it.
void stopIfAskedBeforeMaximizing()
{
    if (qEnvironmentVariableIsSet("WINDOWS_STOP_BEFORE_MAXIMIZING"))
        std::raise(SIGSTOP);
}

}  // namespace

bool Placement::geometryOwned() const
{
    return ownsNoGeometry(m_window) || m_maximizing;
}

QRect Placement::outerGeometry() const
{
    return m_window.isVisible() ? m_window.frameGeometry() : m_outer;
}

void Placement::setOuterWidth(int width)
{
    m_storedSize.setWidth(width);
    if (!m_window.isVisible()) {
        m_outer.setWidth(width);
        return;
    }
    // A window manager owns the geometry of a maximised window and ignores the client's; the
    // restored geometry stays what it was. So it does while the maximising is on its way: a
    // size granted before it would become the geometry the window is restored to.
    if ((m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || m_maximizing)
        return;
    m_outer.setWidth(width);
    resizeClient(clientRect().size());
}

void Placement::resized(const QResizeEvent& e)
{
    // A maximised or minimised window's size is not its own.
    bool stale = false;
    if (e.size() == m_pendingClient) {
        m_pendingClient = QSize();
    } else if (!m_pendingClient.isValid()) {
        // A Wayland compositor may still answer a configure of before the correction with the
        // size of then, and an X11 manager restore a window to the geometry it was maximised
        // from before the correction; the outer size is the correction's, asked for again. The
        // platform may grant that within the asking, so this event's size is never taken
        // after it.
        stale = e.size() == m_uncorrectedClient;
        m_uncorrectedClient = QSize();
    }
    if (stale)
        resizeClient(clientRect().size());
    else if (!m_pendingClient.isValid() && m_window.isVisible() && !geometryOwned())
        m_outer.setSize(e.size().grownBy(m_frame));
}

void Placement::resizeClient(const QSize& size)
{
    // Granted later on X11 and Wayland alike; the widget's own size says nothing till then.
    // Qt would send its own idea of where the frame's corner is along with the size; a window
    // placed by that corner keeps it by asking for the size alone.
    const QSize granted = allowed(size);
    if (granted != m_window.size())
        m_pendingClient = granted;
    if (m_byCorner && x11::resizeClient(m_window, granted))
        return;
    m_window.resize(granted);
}

QSize Placement::allowed(QSize client) const
{
    // Qt grants no size past the window's limits, and a size asked for beyond them would wait
    // for ever.
    return m_limited ? client.expandedTo(m_window.minimumSize()).boundedTo(m_window.maximumSize()) : client;
}

void Placement::limitOuterSize(QSize least, QSize most)
{
    m_leastOuter = least;
    m_mostOuter = most;
    m_limited = true;
    applyLimits();
}

void Placement::applyLimits()
{
    if (!m_limited)
        return;
    const int frameWidth = m_frame.left() + m_frame.right();
    const int frameHeight = m_frame.top() + m_frame.bottom();
    const auto least = [](int outer, int frame) { return outer > 0 ? std::max(0, outer - frame) : 0; };
    const auto most = [](int outer, int frame) { return outer > 0 ? std::max(1, outer - frame) : QWIDGETSIZE_MAX; };
    m_window.setMinimumSize(least(m_leastOuter.width(), frameWidth), least(m_leastOuter.height(), frameHeight));
    m_window.setMaximumSize(most(m_mostOuter.width(), frameWidth), most(m_mostOuter.height(), frameHeight));
}

QMargins Placement::frameNow() const
{
    if (onX11())
        return x11::frameOf(m_window).value_or(QMargins());
    return m_window.windowHandle() ? m_window.windowHandle()->frameMargins() : QMargins();
}

QRect Placement::clientRect() const
{
    // Qt never maps a window with no area: one stored smaller than its frame gets the least
    // client there is, and is larger than stored rather than not shown at all. A frame is the
    // desktop's, not the description's, so nothing can refuse such a size before it is known.
    return QRect(m_outer.left() + m_frame.left(), m_outer.top() + m_frame.top(),
                 std::max(1, m_outer.width() - m_frame.left() - m_frame.right()),
                 std::max(1, m_outer.height() - m_frame.top() - m_frame.bottom()));
}

std::optional<Placement::SmallerThanFrame> Placement::smallerThanFrame() const
{
    const QSize client = m_storedSize.shrunkBy(m_frame);
    if (!m_frameKnown || (client.width() > 0 && client.height() > 0))
        return std::nullopt;
    return SmallerThanFrame{m_storedSize, m_frame, client.expandedTo(QSize(1, 1))};
}

void Placement::whenFrameKnown(std::function<void()> run)
{
    if (m_frameKnown)
        run();
    else
        m_onFrameKnown.push_back(std::move(run));
}

void Placement::tellFrameKnown()
{
    for (const auto& run : std::exchange(m_onFrameKnown, {}))
        run();
}

void Placement::place()
{
    if (m_placed)
        return;
    m_placed = true;
    // Where the window manager tells its frame in advance, the client gets the outer size less
    // that frame and the window is mapped at its outer geometry at once; a maximised or
    // minimised start then keeps exactly that as its normal geometry. Elsewhere the frame is
    // taken as none until the window manager has put one round the window.
    if (const auto frame = x11::frameOfNewWindow()) {
        m_frame = *frame;
        m_frameKnown = true;
    } else if (!onX11()) {
        // Platforms without a separate window manager know their frame once the window exists,
        // or, where Qt draws it itself (Wayland), once it is first shown.
        m_window.winId();
        m_frame = m_window.windowHandle()->frameMargins();
        m_frameKnown = !m_frame.isNull();
    }
    applyLimits();
    // Set before the native window exists, so that the normal hints the window manager reads
    // at mapping already hold it. With the frame known, the client's own rectangle with static
    // gravity says exactly where everything goes, and every manager keeps it as the normal
    // geometry of a window mapped maximised. Without, the hints give the frame's corner with
    // north-west gravity, which puts the frame there whatever it turns out to be.
    if (m_frameKnown) {
        m_window.setGeometry(clientRect());
    } else {
        m_window.resize(clientRect().size());
        m_window.move(m_outer.topLeft());
        m_byCorner = true;
    }
    if (m_frameKnown)
        tellFrameKnown();
}

void Placement::show(ShowState state)
{
    place();
    switch (state) {
    case ShowState::Normal: m_window.show(); break;
    case ShowState::Minimized: m_window.showMinimized(); break;
    case ShowState::Maximized:
        // Asked of a manager with no such state, the window would believe itself maximised
        // while shown at its normal geometry, and keep no rule of a normal window.
        if (!x11::managerCanMaximize()) {
            m_window.show();
        } else if (onX11()) {
            // Mapped maximised, with its normal geometry as its X geometry and in its normal
            // hints, a window still restores to full screen under IceWM, which keeps no normal
            // geometry for it. Mapped in its normal state and maximised the moment it is mapped,
            // it restores to its place under every manager. The state is the window's at once,
            // but Qt takes it back where the manager marks the window normal (WM_STATE) before
            // it has read the request, as fluxbox does on a busy machine: Qt reads the state
            // then and reports the window normal, and the first activation comes before the
            // maximising. Until the manager says the window is maximised, its geometry is the
            // manager's, so that a width the activation asks for stays out of the geometry the
            // window is restored to, as it does where the maximising comes first.
            m_maximizing = true;
            m_window.show();
            if (QWindow* native = m_window.windowHandle()) {
                StateReports::each(*native, m_window, [this](Qt::WindowStates reported) {
                    if (reported != Qt::WindowNoState)
                        m_maximizing = false;
                });
                ExposureWatch::atFirst(*native, m_window, [this] {
                    stopIfAskedBeforeMaximizing();
                    if (!(m_window.windowState() & Qt::WindowMinimized))
                        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
                });
            }
        } else {
            m_window.showMaximized();
        }
        break;
    }
    if (QWindow* native = m_window.windowHandle(); native && !m_frameKnown)
        ExposureWatch::afterEach(*native, m_window, [this] { keep(); });
}

void Placement::keep()
{
    // A frame told in advance is the window manager's own word; only a guessed one is corrected,
    // once, when the window is first framed in its normal state. Frames of maximised windows
    // differ and say nothing of the normal one.
    if (m_frameKnown || !m_window.windowHandle() || !m_window.windowHandle()->isExposed() || geometryOwned())
        return;
    const QMargins frame = frameNow();
    if (frame.isNull())
        return;
    m_frameKnown = true;
    if (frame == m_frame) {
        tellFrameKnown();
        return;
    }
    // What the window system was asked for before, and may still hold as the window's normal
    // geometry: a manager restoring a window maximised before the correction restores that.
    const QSize uncorrected = clientRect().size();
    m_frame = frame;
    applyLimits();
    // From the rectangle wanted, not from the window's last geometry: coming back from a
    // maximised or minimised start, the window's geometry may still be the old state's.
    if (m_byCorner) {
        resizeClient(clientRect().size());
    } else {
        if (allowed(clientRect().size()) != m_window.size())
            m_pendingClient = allowed(clientRect().size());
        m_window.setGeometry(clientRect());
    }
    if (clientRect().size() != uncorrected)
        m_uncorrectedClient = uncorrected;
    tellFrameKnown();
}

void Placement::stateChanged()
{
    const bool owned = geometryOwned();
    // A manager may report a state of before the one the client asked for, the client then
    // correcting its size while the manager is maximising it, and the manager drops a size
    // asked of a maximised window. Nothing would grant it ever after: the restored window
    // would keep the frame it was maximised from.
    if (m_geometryOwned && !owned && m_pendingClient.isValid()) {
        m_pendingClient = QSize();
        resizeClient(clientRect().size());
    }
    m_geometryOwned = owned;
}

}  // namespace form
