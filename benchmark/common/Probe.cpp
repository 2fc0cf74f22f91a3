#include "Probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace bench {

std::int64_t now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void stamp(const char* what, std::int64_t ns)
{
    static const int fd = [] {
        const char* v = std::getenv("BENCH_FD");
        return v ? std::atoi(v) : -1;
    }();
    if (fd < 0)
        return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%s %lld\n", what, static_cast<long long>(ns));
    [[maybe_unused]] const auto written = ::write(fd, line, static_cast<std::size_t>(n));
}

namespace {

QString escaped(QString s)
{
    return s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void dump(QWidget* window, const Describe& describe, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    const QFontInfo font(window->font());
    out << "window " << escaped(window->windowTitle()) << " " << window->width() << "x" << window->height() << " font "
        << font.family() << " " << font.pixelSize() << "px\n";
    const auto described = describe(window);
    for (const auto& d : described) {
        QWidget* w = d.widget;
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        out << d.kind << " " << w->objectName() << " " << at.x() << "," << at.y() << " " << w->width() << "x" << w->height()
            << " visible=" << w->isVisible() << " enabled=" << w->isEnabled() << " checked=" << d.checked
            << " focus=" << w->hasFocus();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            out << " down=" << b->isDown();
        out << " text=" << escaped(d.text) << "\n";
    }
    // Scroll bars a window shows around its controls are none of them, but they are drawn; a
    // scroll bar that is a control was dumped as one.
    auto bars = window->findChildren<QScrollBar*>();
    bars.removeIf([&described](const QScrollBar* bar) {
        return std::any_of(described.begin(), described.end(), [bar](const Described& d) { return d.widget == bar; });
    });
    for (const QScrollBar* bar : bars) {
        if (!bar->isVisible())
            continue;
        const QPoint at = bar->mapTo(window, QPoint(0, 0));
        out << "ScrollBar " << (bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical") << " " << at.x() << ","
            << at.y() << " " << bar->width() << "x" << bar->height() << " value=" << bar->value() << " maximum=" << bar->maximum()
            << "\n";
    }
    // And the square between a horizontal and a vertical one of the same parent, which neither
    // covers.
    for (const QScrollBar* h : bars) {
        for (const QScrollBar* v : bars) {
            if (h->orientation() != Qt::Horizontal || v->orientation() != Qt::Vertical || !h->isVisible() || !v->isVisible()
                || h->parentWidget() != v->parentWidget())
                continue;
            const QPoint at(v->mapTo(window, QPoint(0, 0)).x(), h->mapTo(window, QPoint(0, 0)).y());
            out << "ScrollCorner corner " << at.x() << "," << at.y() << " " << v->width() << "x" << h->height() << "\n";
        }
    }
}

// "<path without its extension>-<n>-<state><extension>".
QString statePath(const QString& path, int n, const char* state)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const bool hasExtension = dot > slash;
    const QString stem = hasExtension ? path.left(dot) : path;
    const QString extension = hasExtension ? path.mid(dot) : QString();
    return stem + QLatin1Char('-') + QString::number(n) + QLatin1Char('-') + QLatin1String(state) + extension;
}

// Gives the window the size and font, and each control the place, that another program's dump
// names, before a grab: a peer laid out at the description's pixels is then drawn at the
// toolkit's places for a display of another dpi, so that the pixels compare drawing alone.
void placeAs(QWidget* window, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    static const QRegularExpression head(QStringLiteral(" (\\d+)x(\\d+) font .* (\\d+)px$"));
    if (const auto m = head.match(in.readLine()); m.hasMatch()) {
        const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
        if (window->size() != size)
            window->resize(size);
        const int pixels = m.captured(3).toInt();
        if (window->font().pixelSize() != pixels) {
            QFont font = window->font();
            font.setPixelSize(pixels);
            window->setFont(font);
        }
    }
    static const QRegularExpression control(QStringLiteral("^\\S+ (\\S+) (-?\\d+),(-?\\d+) (\\d+)x(\\d+) "));
    while (!in.atEnd()) {
        const auto m = control.match(in.readLine());
        if (!m.hasMatch())
            continue;
        auto* w = window->findChild<QWidget*>(m.captured(1), Qt::FindDirectChildrenOnly);
        const QRect place(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
        if (!w || w->geometry() == place)
            continue;
        // The places are the other program's: a layout of this one's, and the fixed height it
        // holds a docked control at, would move and size it back.
        if (QLayout* l = window->layout(); l && l->isEnabled())
            l->setEnabled(false);
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->setGeometry(place);
    }
}

// What each state leaves: a dump of what the program built and a grab. With BENCH_PLACE, both
// are made at the places of that dump of the same state, and the first paint's dump of the
// program's own places goes beside it as "<dump>.own". n < 0 is the first paint.
void record(QWidget* window, const Describe& describe, int n, const char* state)
{
    const auto path = [n, state](const char* variable) {
        const char* v = std::getenv(variable);
        if (!v)
            return QString();
        const QString given = QString::fromLocal8Bit(v);
        return n < 0 ? given : statePath(given, n, state);
    };
    const QString dumpPath = path("BENCH_DUMP");
    if (const QString placePath = path("BENCH_PLACE"); !placePath.isEmpty()) {
        if (n < 0 && !dumpPath.isEmpty())
            dump(window, describe, dumpPath + QLatin1String(".own"));
        placeAs(window, placePath);
    }
    if (!dumpPath.isEmpty())
        dump(window, describe, dumpPath);
    if (const QString grabPath = path("BENCH_GRAB"); !grabPath.isEmpty())
        window->grab().save(grabPath);
}

// A mouse button event at the middle of a widget, delivered to it as the platform's would be
// after Qt had found the widget under the pointer; outside, for a release that must not click.
void mouse(QWidget* w, QEvent::Type type, bool inside = true)
{
    const QPointF local = inside ? QPointF(w->width() / 2, w->height() / 2) : QPointF(-w->width(), -w->height());
    const QPointF global = w->mapToGlobal(local);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The states, each reached from the one before. Every step is a call on widgets found by name
// that all three programs answer the same way: Qt's own button handling of the mouse, and the
// focus and the check set directly where a key would go through each program's own rule.
struct State {
    const char* name;
    std::function<bool(QWidget* window)> bring;  // false when the window lacks a control it names
};

template <typename T = QWidget>
T* named(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

std::vector<State> boardStates()
{
    return {
        {"clicked", [](QWidget* window) {
             auto* r = named(window, "RadioButton1");
             if (!r)
                 return false;
             r->setFocus(Qt::MouseFocusReason);
             mouse(r, QEvent::MouseButtonPress);
             mouse(r, QEvent::MouseButtonRelease);
             return true;
         }},
        {"moved", [](QWidget* window) {
             auto* from = named<QAbstractButton>(window, "RadioButton1");
             auto* to = named<QAbstractButton>(window, "RadioButton2");
             if (!from || !to)
                 return false;
             to->setFocus(Qt::TabFocusReason);
             from->setChecked(false);
             to->setChecked(true);
             return true;
         }},
        {"held", [](QWidget* window) {
             auto* r = named(window, "RadioButton325");
             if (!r)
                 return false;
             mouse(r, QEvent::MouseButtonPress);
             return true;
         }},
        {"disabled", [](QWidget* window) {
             auto* held = named(window, "RadioButton325");
             auto* a = named(window, "RadioButton3");
             auto* b = named(window, "RadioButton326");
             if (!held || !a || !b)
                 return false;
             // Let go away from the button, which releases it without a click.
             mouse(held, QEvent::MouseButtonRelease, false);
             a->setEnabled(false);
             b->setEnabled(false);
             return true;
         }},
    };
}

std::vector<State> gridStates()
{
    return {
        {"edit-focused", [](QWidget* window) {
             auto* e = named(window, "Edit1");
             if (!e)
                 return false;
             e->setFocus(Qt::MouseFocusReason);
             return true;
         }},
        {"held", [](QWidget* window) {
             auto* b = named(window, "Button1");
             if (!b)
                 return false;
             mouse(b, QEvent::MouseButtonPress);
             return true;
         }},
    };
}

void bringStates(QWidget* window, const Describe& describe)
{
    const std::vector<State> states = named(window, "RadioButton325") ? boardStates() : gridStates();
    // The first state is the window once it is active: the first tab stop focused, and the
    // tool-column windows widened by their activation handler, which runs from the loop.
    for (int i = 0; i < 200 && !window->isActiveWindow(); ++i) {
        QCoreApplication::processEvents();
        if (!window->isActiveWindow())
            ::usleep(10000);
    }
    QCoreApplication::processEvents();
    int n = 0;
    record(window, describe, n, "active");
    for (const State& s : states) {
        if (!s.bring(window))
            return;
        // What the step posted (repaints, layout, the cursor's first showing) lands first.
        QCoreApplication::processEvents();
        ++n;
        record(window, describe, n, s.name);
    }
}

}  // namespace

FirstPaint::FirstPaint(Describe describe)
    : m_describe(std::move(describe))
{
    qApp->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_window && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
        m_window = static_cast<QWidget*>(watched);
        QMetaObject::invokeMethod(this, &FirstPaint::painted, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaint::painted()
{
    stamp("paint", now());
    qApp->removeEventFilter(this);
    if (std::getenv("BENCH_DUMP") || std::getenv("BENCH_GRAB"))
        record(m_window, m_describe, -1, nullptr);
    if (std::getenv("BENCH_STATES"))
        bringStates(m_window, m_describe);
    m_window->close();
}

}  // namespace bench
